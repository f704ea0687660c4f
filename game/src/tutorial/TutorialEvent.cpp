/*
 * Raises GameData::TutorialEvent on each click of its object's Button; Next is static, so the
 * listener captures nothing.
 */
#include "game/src/tutorial/TutorialEvent.h"

#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

void TutorialEvent::Start() {
    if (auto* button = GetComponent<Engine::Button>())
        button->OnClick().AddListener([] { Next(); });
}

void TutorialEvent::Next() {
    GameData::TutorialEvent.Raise();
}

}  // namespace Gravlen
