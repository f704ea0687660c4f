/*
 * Runs a tow truck that backs up to the player's truck, hooks it, pulls it and drives off.
 * TowStatus steers it: 1 while backing up, 2 while hooked, 0 while leaving. Awake sets it on the
 * ground and starts status 1; Update measures the distance from the arm to the truck's tow point
 * and from it hooks up, draws the line or removes the object. Help switches between approach and
 * departure, and letting go of the truck is part of departure. The wheels are driven by hinge
 * motors, whose speed changes with each stage.
 */
#include "game/src/trip/TowTruck.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {

void TowTruckWheel::Read(Engine::FieldReader& fields) {
    fields.Field("MotorPower", MotorPower);
}

void TowTruckWheel::Awake() {
    WheelBody = GetComponent<Engine::Rigidbody2D>();
}

// Changes a copy of the joint's motor and sets it back, so other motor settings survive. Dividing
// by SpeedRatio is the inverse of the scaling Touch uses for WheelSpeed. A wheel without a hinge
// is left alone.
void TowTruckWheel::Motor(float GearboxValue) {
    auto* joint = GetComponent<Engine::HingeJoint2D>();
    if (!joint)
        return;
    auto motor = joint->GetMotor();
    motor.MotorSpeed = GearboxValue / SpeedRatio;
    motor.MaxMotorTorque = MotorPower;
    joint->SetMotor(motor);
    joint->SetUseMotor(true);
}

void TowTruckWheel::Touch(const Engine::ContactInfo& contact) {
    if (!WheelBody)
        return;
    WheelSpeed = std::fabs(WheelBody->AngularVelocity()) * SpeedRatio;
    const float slide = std::fabs(1.2f * WheelBody->Velocity().x);
    // Throws particles while the wheel spins over 20% faster than it travels. Ground layers start
    // at 11, so layer 11 emits kind 1 and layer 13 kind 3. PointCount is checked before the first
    // point is read.
    if (WheelSpeed > slide && contact.OtherLayer > 10 && ParticlesManager::Instance &&
        contact.PointCount > 0) {
        const Engine::Vector2 point = contact.Points[0];
        ParticlesManager::Instance->Emit(contact.OtherLayer - 10, {point.x, point.y, 0.0f}, 2);
    }
}

void TowTruck::Read(Engine::FieldReader& fields) {
    fields.Required("TowHook", TowHook);
    fields.Required("HookImage", HookImage);
    fields.Required("BeepSound", BeepSound);
    if (fields.Has("DetectLayer")) {
        std::vector<int> layers;
        fields.Field("DetectLayer", layers);
        for (int layer : layers) {
            if (layer < 0 || layer >= Engine::LayerCount)
                fields.Fail("DetectLayer", "layer " + std::to_string(layer) + " is not 0..31");
            // Layers 0 and 3 set bits 1 and 8, which adds 9 to the mask; they join the bits
            // already in DetectLayer.
            DetectLayer |= 1u << layer;
        }
    }
    fields.RequiredReferences("WheelList", WheelList);
    // Left out, the tow truck's own sound, if it has one.
    fields.Reference("EngineSound", EngineSound);
}

void TowTruck::Awake() {
    VehicleCache = GameData::GetObject<Truck>();
    if (!EngineSound)
        EngineSound = GetComponent<Engine::AudioSource>();
    Drop();
    SetLine(0.0f);
    Help(1);
}

void TowTruck::OnDestroy() {
    // Removes the registration just when it is this object's own, so another tow truck registered
    // meanwhile stays known.
    if (GameData::GetObject<TowTruck>() == this)
        GameData::RemoveObject<TowTruck>(this);
}

Engine::GameObject* TowTruck::Arm() const {
    return TowHook->Parent();
}

Engine::Rigidbody2D* TowTruck::ArmBody() const {
    Engine::GameObject* arm = Arm();
    return arm ? arm->GetComponentInParent<Engine::Rigidbody2D>() : nullptr;
}

void TowTruck::HoldHook() {
    // The hook stays where it was put on the arm: a rigid bar from the tow truck to the
    // truck's tow point while hooked, at the arm's end otherwise.
    if (auto* hold = TowHook->GetComponent<Engine::FixedJoint2D>())
        hold->SetConnectedBody(ArmBody());
}

// Sweeps a 4 by 2 box downward and lowers the tow truck by the distance it travelled before
// touching. With nothing in reach the position stays as it was.
void TowTruck::Drop() {
    auto* physics = GetWorld().GetSystem<Engine::Physics2D>();
    if (!physics)
        return;
    const Engine::Vector3 at = Object().Position();
    const auto hit = physics->BoxCast(at.XY(), {4.0f, 2.0f}, 0.0f, {0.0f, -1.0f}, DropDistance,
                                      Engine::ContactFilter2D::Layers(DetectLayer, false));
    if (hit)
        Object().SetPosition({at.x, at.y - hit->Distance, at.z});
}

void TowTruck::Help(int InValue) {
    if (InValue == 1) {
        if (EngineSound)
            EngineSound->SetPitch(1.2f);
        // The truck waits behind: back up toward it.
        SetWheels(-2.0f);
    } else {
        if (EngineSound)
            EngineSound->SetPitch(1.4f);
        SetWheels(10.0f);
        // Still the old status here: a hooked truck must be let go first. The hook returns to the
        // arm's origin, and its hinge moves from the truck's body to the arm's own, which frees
        // the truck. HoldHook follows the move because it fixes the hook where it then is.
        if (TowStatus == 2) {
            Engine::GameObject* arm = Arm();
            TowHook->SetLocalPosition({0.0f, 0.0f, 0.0f});
            TowHook->SetRotation(0.0f);
            if (arm)
                arm->SetRotation(0.0f);
            if (auto* joint = TowHook->GetComponent<Engine::HingeJoint2D>())
                joint->Connect(ArmBody(), {0.0f, 0.0f});
            HoldHook();
            TowHook->SetLayer(LooseLayer);
            SetLine(0.0f);
            Beep();
        }
    }
    // Set last, since the release above depends on the status before the call.
    TowStatus = InValue;
}

void TowTruck::Update() {
    Engine::GameObject* arm = Arm();
    Truck* truck = VehicleCache.Get();
    if (!arm || !truck)
        return;
    const Engine::Vector2 towPoint = truck->TowHook->Position().XY();
    const Engine::Vector2 armAt = arm->Position().XY();
    Distance = (armAt - towPoint).Length();
    // Fades evenly with distance: full at 0, half at half of LeaveDistance, silent at
    // LeaveDistance.
    if (EngineSound)
        EngineSound->SetVolume(1.0f - Distance / LeaveDistance);
    if (TowStatus == 1 && Distance < HookReach) {
        HookUp();
    }
    // Not an else: HookUp has just set status 2, so the line shows in the same frame.
    if (TowStatus == 2) {
        SetLine(Distance);
    }
    if (TowStatus == 0 && Distance > LeaveDistance) {
        Destroy(Object());
    }
}

void TowTruck::HookUp() {
    Truck* truck = VehicleCache.Get();
    Engine::GameObject* arm = Arm();
    if (!truck || !arm)
        return;
    if (EngineSound)
        EngineSound->SetPitch(1.4f);
    const Engine::Vector2 towPoint = truck->TowHook->Position().XY();
    const Engine::Vector2 hook = TowHook->Position().XY();
    // Turns the arm so its +x axis points from the tow point to the hook, which puts the truck on
    // the -x side where SetLine draws. A hook 1 right of and 1 above the tow point gives 45
    // degrees; 57.29578 converts from radians.
    arm->SetRotation(std::atan2(hook.y - towPoint.y, hook.x - towPoint.x) * 57.29578f);
    // Comes after the turn, because the hook is the arm's child and would be swung away from the
    // tow point by it.
    TowHook->SetPosition(truck->TowHook->Position());
    HoldHook();
    if (auto* joint = TowHook->GetComponent<Engine::HingeJoint2D>())
        joint->Connect(truck->GetComponent<Engine::Rigidbody2D>(),
                       truck->TowHook->LocalPosition().XY());
    TowHook->SetLayer(HookedLayer);
    SetWheels(4.0f);
    TowStatus = 2;
    Beep();
}

void TowTruck::SetLine(float InLength) {
    // The line hangs from the arm toward the truck behind it.
    HookImage->SetLocalPosition({-InLength / 2.0f, 0.0f, 0.0f});
    // Centre and length go together: length 3 is centred at -1.5 and, for an image one unit wide,
    // reaches from 0 to -3. Length 0 makes the line vanish.
    HookImage->SetLocalScale({InLength, 0.1f});
}

void TowTruck::Beep() {
    BeepSound->Play();
}

void TowTruck::SetWheels(float InSpeed) {
    for (const auto& wheel : WheelList)
        wheel->Motor(InSpeed);
}

}  // namespace Gravlen
