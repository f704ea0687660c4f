#include "game/src/widgets/ConfirmerButton.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Log.h"

namespace Gravlen {

void ConfirmerButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    if (Action != "Confirm" && Action != "Revert")
        fields.Fail("Action", "expected \"Confirm\" or \"Revert\", not \"" + Action + "\"");
}

void ConfirmerButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button || !GetComponentInParent<Confirmer>()) {
        Platform::Log::Error("[Confirmer] " + Object().Path() + " has no button or no dialog");
        return;
    }
    button->OnClick().AddListener([self = Engine::Handle<ConfirmerButton>(this)] {
        if (!self)
            return;
        if (auto* dialog = self->GetComponentInParent<Confirmer>()) {
            if (self->Action == "Confirm")
                dialog->Confirm();
            else
                dialog->Revert();
        }
    });
}

}  // namespace Gravlen
