/*
 * Resolves the Action text to an EventGift method once, when fields are read, and calls it on
 * click.
 */
#include "game/src/event/EventButton.h"

#include "game/src/event/EventGift.h"
#include "game/src/widgets/ActionTable.h"

namespace Gravlen {
namespace {

constexpr auto Actions = MakeActionTable<void (EventGift::*)()>(
    "gift", {{"Gift", &EventGift::Gift}, {"Hide", &EventGift::Hide}});

}  // namespace

void EventButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
}

void EventButton::Start() {
    CallOnClick(*this, &EventButton::Click);
}

// Looks the panel up at click time; without a panel or a bound method the click does nothing.
void EventButton::Click() const {
    if (auto* panel = GetComponentInParent<EventGift>(); panel && _operation)
        (panel->*_operation)();
}

}  // namespace Gravlen
