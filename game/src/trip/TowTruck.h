#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Gravlen {

class Truck;

// One motorised wheel of the tow truck.
class TowTruckWheel : public Engine::Component {
public:
    static constexpr float SpeedRatio = 0.012f;  // surface speed per degree per second

    float MotorPower = 0.0f;
    Engine::Handle<Engine::Rigidbody2D> WheelBody;
    float WheelSpeed = 0.0f;

    // Drives the wheel toward the surface speed GearboxValue (positive rolls forward).
    void Motor(float GearboxValue);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnCollisionStay(const Engine::ContactInfo& contact) override { Touch(contact); }
    void OnCollisionEnter(const Engine::ContactInfo& contact) override { Touch(contact); }

private:
    void Touch(const Engine::ContactInfo& contact);
};

// The tow truck: drops onto the road, backs up to the stuck truck, hooks it and pulls it on;
// told to let go, it drives off and goes once it is 20 units away.
class TowTruck : public Engine::Component {
public:
    static constexpr float HookReach = 3.0f;
    static constexpr float LeaveDistance = 20.0f;
    static constexpr float DropDistance = 40.0f;
    static constexpr int HookedLayer = 0;
    static constexpr int LooseLayer = 6;

    Engine::Handle<Engine::GameObject> TowHook;  // its parent is the tow arm
    Engine::Handle<Engine::GameObject> HookImage;
    Engine::Handle<Engine::AudioSource> BeepSound;
    std::uint32_t DetectLayer = 0;
    std::vector<Engine::Handle<TowTruckWheel>> WheelList;
    Engine::Handle<Truck> VehicleCache;
    Engine::Handle<Engine::AudioSource> EngineSound;
    int TowStatus = 0;  // 0 driving off, 1 approaching, 2 hooked
    float Distance = 0.0f;

    // 1: approach the truck; 0: let go and drive off.
    void Help(int InValue);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::GameObject* Arm() const;
    Engine::Rigidbody2D* ArmBody() const;
    void HoldHook();
    void Drop();
    void HookUp();
    void SetLine(float InLength);
    void Beep();
    void SetWheels(float InSpeed);
};

}  // namespace Gravlen
