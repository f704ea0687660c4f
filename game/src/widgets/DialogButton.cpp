/*
 * Adds a click listener that finds the enclosing Confirmer at click time and calls Confirm or
 * Revert by the current IsConfirm.
 */
#include "game/src/widgets/DialogButton.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/widgets/Confirmer.h"

namespace Gravlen {

void DialogButton::Read(Engine::FieldReader& fields) {
    fields.Field("IsConfirm", IsConfirm);
}

void DialogButton::Start() {
    if (auto* button = GetComponent<Engine::Button>())
        button->OnClick().AddListener([self = Engine::Handle<DialogButton>(this)] {
            // The listener belongs to the Button and can outlive this component.
            if (!self)
                return;
            if (auto* dialog = self->GetComponentInParent<Confirmer>())
                self->IsConfirm ? dialog->Confirm() : dialog->Revert();
        });
}

}  // namespace Gravlen
