/*
 * Looks Action up in a constant table when the scene is read, keeps the matching Confirmer method
 * pointer and calls it on each click.
 */
#include "game/src/widgets/ConfirmerButton.h"

#include "game/src/widgets/ActionTable.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

constexpr auto Actions = MakeActionTable<void (Confirmer::*)()>(
    "dialog", {{"Confirm", &Confirmer::Confirm}, {"Revert", &Confirmer::Revert}});

}  // namespace

void ConfirmerButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
}

void ConfirmerButton::Start() {
    // The dialog is tested first, so without one no click listener is added.
    if (!GetComponentInParent<Confirmer>() || !CallOnClick(*this, &ConfirmerButton::Click))
        Platform::Log::Error("[Confirmer] " + Object().Path() + " has no button or no dialog");
}

void ConfirmerButton::Click() const {
    // The dialog is looked up at each click, so no pointer to it is kept.
    if (auto* dialog = GetComponentInParent<Confirmer>(); dialog && _operation)
        (dialog->*_operation)();
}

}  // namespace Gravlen
