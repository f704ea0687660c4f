/*
 * Applies the truck's orders to one wheel's hinge motor and reports back its speed and slip. Awake
 * fits the picture and friction for the stored upgrade stage. Motor, Loose and Brake all go
 * through Send, which also records whether the wheel is braking. FixedUpdate measures the speeds
 * that Touch then uses on contact to decide on locking, slip and dirt.
 */
#include "game/src/truck/TruckWheel.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/truck/SelectedTruck.h"

namespace Gravlen {

void TruckWheel::Read(Engine::FieldReader& fields) {
    fields.Field("IsFront", IsFront);
}

void TruckWheel::Awake() {
    Body = GetComponent<Engine::Rigidbody2D>();
    Joint = GetComponent<Engine::HingeJoint2D>();
    if (Joint) {
        MotorSettings = Joint->GetMotor();
    }
    auto* circle = GetComponent<Engine::CircleCollider2D>();
    WheelRadius = circle ? circle->Radius() : 0.0f;
    // A radius of 0.5 turning at 573 degrees per second gives a surface speed of 5.
    SpeedRatio = WheelRadius / 57.3f;

    const auto truck = SelectedTruck(GetWorld().Assets());
    // Already clamped to 0..2, so it can index the per-stage lists directly.
    const auto stage = static_cast<std::size_t>(StoredStage(SaveKeys::WheelsStage));
    if (auto* picture = GetComponentInChildren<Engine::SpriteRenderer>(true)) {
        const std::string& name = IsFront ? truck->FrontWheel[stage] : truck->RearWheel[stage];
        // If no sprite loads, the wheel keeps its present picture.
        if (auto sprite = GetWorld().Assets().Load<Engine::Sprite>(name)) {
            picture->Picture = sprite;
        }
    }
    if (circle) {
        circle->SetMaterial(truck->WheelPhysics[stage]);
    }
}

void TruckWheel::Motor(float PowerValue, float GearboxValue) {
    Send({WheelCommand::Kind::Motor, PowerValue, GearboxValue});
}

void TruckWheel::Loose() {
    Send({WheelCommand::Kind::Loose, 0.0f, 0.0f});
}

void TruckWheel::Brake(float InValue) {
    Send({WheelCommand::Kind::Brake, InValue, 0.0f});
}

void TruckWheel::Send(const WheelCommand& InCommand) {
    IsBrake = InCommand.Command == WheelCommand::Kind::Brake;
    // A brake leaves the lock as it is; driving or freeing the wheel lets it turn again.
    if (!IsBrake && Body) {
        Body->SetFreezeRotation(false);
    }
    const WheelMotor motor = MotorFor(InCommand, WheelRadius);
    // Only speed and torque change; the other motor settings stay as Awake read them from the
    // joint.
    MotorSettings.MotorSpeed = motor.MotorSpeed;
    MotorSettings.MaxMotorTorque = motor.MaxMotorTorque;
    if (Joint) {
        Joint->SetMotor(MotorSettings);
    }
}

void TruckWheel::FixedUpdate() {
    if (!Body) {
        return;
    }
    const float angular = Body->AngularVelocity();
    WheelSpeed = ForwardSurfaceSpeed(angular, SpeedRatio);
    CountSpeed = std::fabs(angular * SpeedRatio);
}

void TruckWheel::Touch(const Engine::ContactInfo& contact) {
    const float vx = Body ? Body->Velocity().x : 0.0f;
    const WheelContact result = ContactRule(CountSpeed, IsBrake, vx, contact.OtherLayer);
    // The lock outlasts the contact: only a later Motor or Loose command releases it, through
    // Send.
    if (result.Lock && Body) {
        Body->SetFreezeRotation(true);
    }
    // Any other result leaves IsSlip as it was.
    if (result.SlipChange == WheelContact::Slip::Set) {
        IsSlip = true;
    } else if (result.SlipChange == WheelContact::Slip::Cleared) {
        IsSlip = false;
    }
    if (result.DirtIndex >= 0 && ParticlesManager::Instance && contact.PointCount > 0) {
        const Engine::Vector2 point = contact.Points[0];
        ParticlesManager::Instance->Emit(result.DirtIndex, {point.x, point.y, 0.0f}, 2);
    }
}

}  // namespace Gravlen
