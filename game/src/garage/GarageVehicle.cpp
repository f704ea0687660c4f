/*
 * Dresses the garage's truck models in the wheel sprites of the selected truck. GarageTruck passes
 * a stage to each wheel part beneath it, and the part takes its sprite name from
 * GameData::TruckInfo, so the truck must be selected before its model is first shown.
 */
#include "game/src/garage/GarageVehicle.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/src/garage/UpgradeRules.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/SelectedTruck.h"
#include "platform/Log.h"

namespace Gravlen {

void GarageVehicleWheel::Read(Engine::FieldReader& fields) {
    fields.Field("IsFront", IsFront);
}

void GarageVehicleWheel::Wheel(int InValue) {
    if (!GameData::TruckInfo)
        return;
    const auto& names = IsFront ? GameData::TruckInfo->FrontWheel : GameData::TruckInfo->RearWheel;
    // ClampStage guards the element access against a stage out of range.
    const std::string& name = names[static_cast<std::size_t>(TruckData::ClampStage(InValue))];
    auto sprite = GetWorld().Assets().Load<Engine::Sprite>(name);
    // On a failed load the part keeps the picture it had.
    if (!sprite) {
        Platform::Log::Error("[Garage] no wheel sprite \"" + name + "\"");
        return;
    }
    // A part may carry a UI image or a sprite renderer; whichever is there gets the sprite.
    if (auto* image = GetComponent<Engine::Image>())
        image->Picture = sprite;
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>())
        renderer->Picture = sprite;
}

void GarageTruck::Read(Engine::FieldReader& fields) {
    fields.Field("VehicleIndex", VehicleIndex);
    fields.Field("CouplerIndex", CouplerIndex);
}

// The stored stage is applied at first showing; later purchases call Wheel through UpgradeManager.
void GarageTruck::Awake() {
    Wheel(StoredStage(StageSuffix(UpgradeKind::Wheels)));
}

void GarageTruck::Wheel(int InValue) {
    // Hidden parts too: Awake runs before the model's children count as shown, and a part
    // shown later then has the right wheels already.
    std::vector<GarageVehicleWheel*> wheels;
    GetComponentsInChildren(wheels, true);
    for (GarageVehicleWheel* wheel : wheels)
        wheel->Wheel(InValue);
}

void GarageTrailer::Read(Engine::FieldReader& fields) {
    fields.Field("TrailerIndex", TrailerIndex);
    fields.Field("TrailerPrice", TrailerPrice);
    fields.Field("CouplerIndex", CouplerIndex);
}

}  // namespace Gravlen
