/*
 * Subscribes to the truck's brake event in Awake, turns each raise into a torque limit on every
 * wheel joint, and unsubscribes in OnDestroy.
 */
#include "game/src/truck/Trailer.h"

#include "engine/core/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {

void Trailer::Read(Engine::FieldReader& fields) {
    fields.Field("TotalMass", TotalMass);
    fields.RequiredReferences("Wheels", Wheels);
}

void Trailer::Awake() {
    auto* circle = Wheels.front()->GetComponent<Engine::CircleCollider2D>();
    BrakeRatio = circle ? circle->Radius() : 0.0f;
    if (Truck* truck = GameData::GetObject<Truck>()) {
        _truck = truck;
        truck->BrakeEvent.Add(this, [this](bool IsBrake) { Callback(IsBrake); });
    }
}

void Trailer::OnDestroy() {
    // Empty when Awake found no truck, so there is nothing to unsubscribe.
    if (Truck* truck = _truck.Get()) {
        truck->BrakeEvent.Remove(this);
    }
}

void Trailer::Callback(bool IsBrake) {
    const float count = static_cast<float>(Wheels.size());
    for (const auto& joint : Wheels) {
        MotorSettings = joint->GetMotor();
        // Dividing by the count keeps the total independent of it: mass 1000, radius 0.5 and four
        // wheels give 500 each.
        MotorSettings.MaxMotorTorque = IsBrake ? TotalMass * BrakeRatio * 4.0f / count : 0.0f;
        joint->SetMotor(MotorSettings);
    }
}

}  // namespace Gravlen
