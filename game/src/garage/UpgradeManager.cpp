/*
 * Keeps the upgrade stages of the truck on screen and sells the next ones. Preset loads the five
 * stages after GarageManager has selected a truck, and Refresh redraws a row from them. A purchase
 * runs from Buy through the confirm dialog to Get, which pays, raises the stage, stores it and
 * redraws. The switch functions at the end map a kind to its field or widget, so the rest is
 * written once for the five kinds.
 */
#include "game/src/garage/UpgradeManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/garage/GarageManager.h"
#include "game/src/garage/GarageVehicle.h"
#include "game/src/state/GameData.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Log.h"

namespace Gravlen {
void UpgradeManager::Read(Engine::FieldReader& fields) {
    fields.Required("GarageManagerScript", GarageManagerScript);
    fields.Required("EngineImage", EngineImage);
    fields.Required("GearboxImage", GearboxImage);
    fields.Required("ChassisImage", ChassisImage);
    fields.Required("FuelboxImage", FuelboxImage);
    fields.Required("WheelsImage", WheelsImage);
    fields.Required("EngineName", EngineName);
    fields.Required("GearboxName", GearboxName);
    fields.Required("ChassisName", ChassisName);
    fields.Required("FuelboxName", FuelboxName);
    fields.Required("WheelName", WheelName);
    fields.Required("EnginePrice", EnginePrice);
    fields.Required("GearboxPrice", GearboxPrice);
    fields.Required("ChassisPrice", ChassisPrice);
    fields.Required("FuelboxPrice", FuelboxPrice);
    fields.Required("WheelsPrice", WheelsPrice);
    // Pictures load by name once the panel is in its world.
    fields.Field("ButtonSprite", _spriteNames);
}

void UpgradeManager::Awake() {
    for (const std::string& name : _spriteNames) {
        auto sprite = GetWorld().Assets().Load<Engine::Sprite>(name);
        if (!sprite)
            Platform::Log::Error("[Garage] no stage picture \"" + name + "\"");
        // A picture that failed to load is still added as null: the list is indexed by stage, and
        // leaving one out would shift the later pictures down a stage.
        ButtonSprite.push_back(std::move(sprite));
    }
}

// Expects GameData::TruckIndex and TruckInfo to be set for the truck to show, since stages and
// labels come from them.
void UpgradeManager::Preset(bool IsBuy) {
    for (UpgradeKind kind : UpgradeKinds)
        Stage(kind) =
            TruckData::ClampStage(GameData::GetValue(StageKey(kind, GameData::TruckIndex)));
    for (UpgradeKind kind : UpgradeKinds)
        Refresh(kind);
    // Buy tests this flag itself, so a truck not owned stays locked even where the panel has no
    // canvas group.
    _isBuy = IsBuy;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->Interactable = IsBuy;
        group->BlocksRaycasts = IsBuy;
        group->Alpha = IsBuy ? 1.0f : LockedAlpha;
    }
}

void UpgradeManager::Refresh(UpgradeKind InKind) {
    if (!GameData::TruckInfo)
        return;
    const TruckData& truck = *GameData::TruckInfo;
    const int stage = TruckData::ClampStage(Stage(InKind));
    // With fewer pictures than stages the row keeps its former picture.
    if (stage < static_cast<int>(ButtonSprite.size()))
        Image(InKind)->Picture = ButtonSprite[static_cast<std::size_t>(stage)];
    std::string text = UpgradeValueLabel(InKind, truck, stage);
    // Our own trucks name their frames and tyres by text keys; any other name is shown as
    // written.
    if (IsNamedUpgrade(InKind))
        if (auto it = GameData::ContentList.find(text); it != GameData::ContentList.end())
            text = it->second;
    NameLabel(InKind)->SetText(std::move(text));
    PriceLabel(InKind)->SetText(UpgradePriceLabel(truck, Stage(InKind)));
}

void UpgradeManager::Buy(UpgradeKind InKind) {
    if (!_isBuy || !GameData::TruckInfo)
        return;
    const int stage = Stage(InKind);
    if (stage >= TopStage) {
        PlayUiSound(UiSound::Refusal);
        return;
    }
    // The dialog on the panel or an ancestor, else the garage's own.
    Confirmer* confirmer = GetComponentInParent<Confirmer>();
    if (!confirmer)
        confirmer = GarageManagerScript->ConfirmerScript.Get();
    // The dialog buys the stage it offered, once: a second confirmation finds the stage
    // already moved on and does nothing.
    const int truck = GameData::TruckIndex;
    // Paging to another truck while the dialog is open also cancels the purchase, as the truck
    // index no longer matches. With stage 1 offered, the first answer raises the stage to 2, and a
    // second finds 2 instead of 1.
    confirmer->Panel(
        [self = Engine::Handle<UpgradeManager>(this), confirmed = Confirmed(InKind), InKind, truck,
         stage] {
            if (self && GameData::TruckIndex == truck && self->Stage(InKind) == stage)
                (self.Get()->*confirmed)();
        },
        // Named, so the player knows what the amount buys.
        GameData::GetContent(std::string(UpgradeNameKey(InKind)))
            .append(" -")
            .append(std::to_string(UpgradePrice(*GameData::TruckInfo, stage)))
            .append("$"));
}

UpgradeManager::Operation UpgradeManager::Confirmed(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return &UpgradeManager::GetEngine;
        case UpgradeKind::Gearbox:
            return &UpgradeManager::GetGearbox;
        case UpgradeKind::Chassis:
            return &UpgradeManager::GetChassis;
        case UpgradeKind::Fuelbox:
            return &UpgradeManager::GetFuelbox;
        case UpgradeKind::Wheels:
            return &UpgradeManager::GetWheels;
    }
    return &UpgradeManager::GetEngine;
}

void UpgradeManager::Get(UpgradeKind InKind) {
    // A reference, so the increment below changes the member that Refresh reads.
    int& stage = Stage(InKind);
    if (stage >= TopStage || !GameData::TruckInfo)
        return;
    // The price is taken at the stage before the increment, the same figure the dialog showed:
    // from stage 1 the player pays UpgradePrice(truck, 1) and reaches stage 2.
    if (!GameData::CheckCash(UpgradePrice(*GameData::TruckInfo, stage))) {
        PlayUiSound(UiSound::Refusal);
        return;
    }
    ++stage;
    // Stored under the same key Preset reads, so the stage is there when the truck comes up again.
    GameData::SetValue(StageKey(InKind, GameData::TruckIndex), stage);
    // Only wheels are redrawn on the model here; its Awake has already run, so the new stage is
    // passed on directly.
    if (InKind == UpgradeKind::Wheels) {
        if (GarageTruck* shown = GarageManagerScript->ShownTruck())
            shown->Wheel(stage);
    }
    if (auto* sound = GetComponent<Engine::AudioSource>())
        sound->Play();
    Refresh(InKind);
}

// Returns a reference so that Preset and Get can write through it. Wheels breaks out to the last
// return, which also gives any other value a valid target.
int& UpgradeManager::Stage(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return EngineStage;
        case UpgradeKind::Gearbox:
            return GearboxStage;
        case UpgradeKind::Chassis:
            return ChassisStage;
        case UpgradeKind::Fuelbox:
            return FuelboxStage;
        case UpgradeKind::Wheels:
            break;
    }
    return WheelsStage;
}

Engine::Handle<Engine::Image>& UpgradeManager::Image(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return EngineImage;
        case UpgradeKind::Gearbox:
            return GearboxImage;
        case UpgradeKind::Chassis:
            return ChassisImage;
        case UpgradeKind::Fuelbox:
            return FuelboxImage;
        case UpgradeKind::Wheels:
            break;
    }
    return WheelsImage;
}

Engine::Handle<Engine::TextLabel>& UpgradeManager::NameLabel(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return EngineName;
        case UpgradeKind::Gearbox:
            return GearboxName;
        case UpgradeKind::Chassis:
            return ChassisName;
        case UpgradeKind::Fuelbox:
            return FuelboxName;
        case UpgradeKind::Wheels:
            break;
    }
    return WheelName;
}

// As in the lookups above, a kind without a case of its own lands on the wheels row, so a new kind
// needs a case in each of them.
Engine::Handle<Engine::TextLabel>& UpgradeManager::PriceLabel(UpgradeKind InKind) {
    switch (InKind) {
        case UpgradeKind::Engine:
            return EnginePrice;
        case UpgradeKind::Gearbox:
            return GearboxPrice;
        case UpgradeKind::Chassis:
            return ChassisPrice;
        case UpgradeKind::Fuelbox:
            return FuelboxPrice;
        case UpgradeKind::Wheels:
            break;
    }
    return WheelsPrice;
}

}  // namespace Gravlen
