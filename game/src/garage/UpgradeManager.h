#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/garage/UpgradeRules.h"

namespace Gravlen {

class GarageManager;

// The upgrade panel of the garage's truck page: for the truck on screen, each of the five
// kinds shows its stage picture, what the stage gives and the price of the next stage, and
// buys that stage through the scene's confirm dialog. The panel's object carries the upgrade
// sound (an audio source) and a canvas group; purchases go through the Confirmer on the
// panel or an ancestor, else the garage's.
class UpgradeManager : public Engine::Component {
public:
    static constexpr float LockedAlpha = 0.8f;

    Engine::Handle<GarageManager> GarageManagerScript;
    Engine::Handle<Engine::Image> EngineImage, GearboxImage, ChassisImage, FuelboxImage,
        WheelsImage;
    Engine::Handle<Engine::TextLabel> EngineName, GearboxName, ChassisName, FuelboxName, WheelName;
    Engine::Handle<Engine::TextLabel> EnginePrice, GearboxPrice, ChassisPrice, FuelboxPrice,
        WheelsPrice;
    std::vector<std::shared_ptr<Engine::Sprite>> ButtonSprite;
    int EngineStage = 0, GearboxStage = 0, ChassisStage = 0, FuelboxStage = 0, WheelsStage = 0;

    // Reads the stages of the truck on screen and redraws the rows; only an owned truck's
    // panel (IsBuy) takes input, the other is drawn faded.
    void Preset(bool IsBuy);

    void Engine() { Refresh(UpgradeKind::Engine); }
    void Gearbox() { Refresh(UpgradeKind::Gearbox); }
    void Chassis() { Refresh(UpgradeKind::Chassis); }
    void Fuelbox() { Refresh(UpgradeKind::Fuelbox); }
    void Wheels() { Refresh(UpgradeKind::Wheels); }

    void BuyEngine() { Buy(UpgradeKind::Engine); }
    void BuyGearbox() { Buy(UpgradeKind::Gearbox); }
    void BuyChassis() { Buy(UpgradeKind::Chassis); }
    void BuyFuelbox() { Buy(UpgradeKind::Fuelbox); }
    void BuyWheels() { Buy(UpgradeKind::Wheels); }

    // The confirmed operations, which the confirm dialog runs.
    void GetEngine() { Get(UpgradeKind::Engine); }
    void GetGearbox() { Get(UpgradeKind::Gearbox); }
    void GetChassis() { Get(UpgradeKind::Chassis); }
    void GetFuelbox() { Get(UpgradeKind::Fuelbox); }
    void GetWheels() { Get(UpgradeKind::Wheels); }

    // The kind's row: stage picture, value label and price label.
    void Refresh(UpgradeKind InKind);
    // Opens the confirm dialog for the kind's next stage; at the top stage, the refusal.
    void Buy(UpgradeKind InKind);
    // Pays for and takes the kind's next stage; nothing at the top stage.
    void Get(UpgradeKind InKind);

    int& Stage(UpgradeKind InKind);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    using Operation = void (UpgradeManager::*)();
    static Operation Confirmed(UpgradeKind InKind);

    Engine::Handle<Engine::Image>& Image(UpgradeKind InKind);
    Engine::Handle<Engine::TextLabel>& NameLabel(UpgradeKind InKind);
    Engine::Handle<Engine::TextLabel>& PriceLabel(UpgradeKind InKind);

    std::vector<std::string> _spriteNames;
    bool _isBuy = false;
};

}  // namespace Gravlen
