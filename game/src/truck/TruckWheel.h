#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/src/truck/DriveTrain.h"

namespace Gravlen {

// One wheel of a truck: a body on a hinge motor that the truck drives, brakes or frees.
class TruckWheel : public Engine::Component {
public:
    bool IsSlip = false;
    float WheelSpeed = 0.0f;  // forward surface speed, never negative
    bool IsFront = false;
    Engine::Handle<Engine::Rigidbody2D> Body;
    Engine::Handle<Engine::HingeJoint2D> Joint;
    Engine::HingeJoint2D::Motor MotorSettings;
    float CountSpeed = 0.0f;  // absolute surface speed
    float WheelRadius = 0.0f;
    float SpeedRatio = 0.0f;  // degrees per second to surface speed
    bool IsBrake = false;

    void Motor(float PowerValue, float GearboxValue);
    void Loose();
    void Brake(float InValue);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::ContactInfo& contact) override { Touch(contact); }
    void OnCollisionStay(const Engine::ContactInfo& contact) override { Touch(contact); }

private:
    void Send(const WheelCommand& InCommand);
    void Touch(const Engine::ContactInfo& contact);
};

}  // namespace Gravlen
