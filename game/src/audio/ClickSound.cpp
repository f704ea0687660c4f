/*
 * Hooks the click sound to the Button on the same object, through a handle that is checked on each
 * click, so a click after this component is gone plays nothing.
 */
#include "game/src/audio/ClickSound.h"

#include "engine/ui/UiComponents.h"
#include "game/src/audio/SoundManager.h"

namespace Gravlen {

void ClickSound::Sound() {
    PlayUiSound(UiSound::Click);
}

void ClickSound::Start() {
    if (auto* button = GetComponent<Engine::Button>())
        button->OnClick().AddListener([self = Engine::Handle<ClickSound>(this)] {
            if (self)
                self->Sound();
        });
}

}  // namespace Gravlen
