#include "game/src/story/StoryButton.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/story/Story.h"

namespace Gravlen {

void StoryButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    if (Action != "Next" && Action != "Skip")
        fields.Fail("Action", "expected \"Next\" or \"Skip\"");
}

void StoryButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button)
        return;
    button->OnClick().AddListener([self = Engine::Handle<StoryButton>(this)] {
        if (!self)
            return;
        auto* story = self->GetComponentInParent<Story>();
        if (!story)
            return;
        if (self->Action == "Next")
            story->Next();
        else
            story->Skip();
    });
}

}  // namespace Gravlen
