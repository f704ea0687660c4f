#include "game/src/event/EventButton.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/event/EventGift.h"

namespace Gravlen {

void EventButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    if (Action != "Gift" && Action != "Hide")
        fields.Fail("Action", "expected \"Gift\" or \"Hide\"");
}

void EventButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button)
        return;
    button->OnClick().AddListener([self = Engine::Handle<EventButton>(this)] {
        if (!self)
            return;
        auto* gift = self->GetComponentInParent<EventGift>();
        if (!gift)
            return;
        if (self->Action == "Gift")
            gift->Gift();
        else
            gift->Hide();
    });
}

}  // namespace Gravlen
