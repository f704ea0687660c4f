/*
 * Turns a press of a garage button into one operation of the garage. Read looks the Action name up
 * in a fixed table once and keeps the function pointer; a press then finds the GarageManager and
 * calls that pointer with Value. Only "Next" uses Value; the other entries ignore it.
 */
#include "game/src/garage/GarageButton.h"

#include "game/src/garage/GarageManager.h"
#include "game/src/garage/UpgradeManager.h"
#include "game/src/widgets/ActionTable.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

// An upgrade row's purchase, on the garage's upgrade panel.
template <UpgradeKind Kind>
void Buy(GarageManager& InManager, int /*value*/) {
    InManager.UpgradeManagerScript->Buy(Kind);
}

constexpr auto Actions = MakeActionTable<void (*)(GarageManager&, int)>(
    "garage", {{"Next", [](GarageManager& InManager, int InValue) { InManager.Next(InValue); }},
               {"Revert", [](GarageManager& InManager, int) { InManager.Revert(); }},
               {"Quit", [](GarageManager& InManager, int) { InManager.Quit(); }},
               {"BuyEngine", &Buy<UpgradeKind::Engine>},
               {"BuyGearbox", &Buy<UpgradeKind::Gearbox>},
               {"BuyChassis", &Buy<UpgradeKind::Chassis>},
               {"BuyFuelbox", &Buy<UpgradeKind::Fuelbox>},
               {"BuyWheels", &Buy<UpgradeKind::Wheels>}});

}  // namespace

void GarageButton::Read(Engine::FieldReader& fields) {
    _operation = Actions.Read(fields, Action);
    fields.Field("Value", Value);
}

// Without a bound operation the press does nothing.
void GarageButton::Run(GarageManager& InManager) const {
    if (_operation)
        _operation(InManager, Value);
}

void GarageButton::Start() {
    if (!CallOnClick(*this, &GarageButton::Click))
        Platform::Log::Error("[Garage] " + Object().Path() + " has no button");
}

// The manager is looked up at each press, so the button keeps no reference to it; with none found,
// nothing runs.
void GarageButton::Click() const {
    if (auto* manager = FindFirstObjectByType<GarageManager>())
        Run(*manager);
}

}  // namespace Gravlen
