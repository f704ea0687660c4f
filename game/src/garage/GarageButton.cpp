#include "game/src/garage/GarageButton.h"

#include <array>
#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/ui/UiComponents.h"
#include "game/src/garage/GarageManager.h"
#include "game/src/garage/UpgradeManager.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

struct UpgradeAction {
    std::string_view Name;
    UpgradeKind Kind;
};

constexpr std::array<UpgradeAction, 5> UpgradeActions = {{{"BuyEngine", UpgradeKind::Engine},
                                                          {"BuyGearbox", UpgradeKind::Gearbox},
                                                          {"BuyChassis", UpgradeKind::Chassis},
                                                          {"BuyFuelbox", UpgradeKind::Fuelbox},
                                                          {"BuyWheels", UpgradeKind::Wheels}}};

}  // namespace

void GarageButton::Read(Engine::FieldReader& fields) {
    fields.Field("Action", Action);
    fields.Field("Value", Value);
    bool known = Action == "Next" || Action == "Revert" || Action == "Quit";
    for (const auto& upgrade : UpgradeActions)
        known = known || upgrade.Name == Action;
    if (!known)
        fields.Fail("Action", "unknown garage operation \"" + Action + "\"");
}

void GarageButton::Run(GarageManager& InManager) const {
    if (Action == "Next")
        InManager.Next(Value);
    else if (Action == "Revert")
        InManager.Revert();
    else if (Action == "Quit")
        InManager.Quit();
    for (const auto& upgrade : UpgradeActions) {
        if (upgrade.Name == Action && InManager.UpgradeManagerScript)
            InManager.UpgradeManagerScript->Buy(upgrade.Kind);
    }
}

void GarageButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Platform::Log::Error("[Garage] " + Object().Path() + " has no button");
        return;
    }
    button->OnClick().AddListener([self = Engine::Handle<GarageButton>(this)] {
        if (!self)
            return;
        if (auto* manager = self->FindFirstObjectByType<GarageManager>())
            self->Run(*manager);
    });
}

}  // namespace Gravlen
