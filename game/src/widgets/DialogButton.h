#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// The confirm dialog's buttons: the button on its object calls Confirm (IsConfirm) or
// Revert on the Confirmer among its ancestors. The dialog template widgets/ConfirmDialog
// carries both, Enter and Escape as their keys.
class DialogButton : public Engine::Component {
public:
    bool IsConfirm = true;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
};

}  // namespace Gravlen
