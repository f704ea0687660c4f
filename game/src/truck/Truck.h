#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/src/truck/DriveTrain.h"
#include "game/src/truck/TruckData.h"
#include "game/src/truck/TruckWheel.h"
#include "platform/EventList.h"

namespace Gravlen {

// The chassis of a truck: drives, brakes or frees its wheels, keeps its forward speed and
// its fuel-station state, and puts itself (and its trailer) at the start of every leg.
class Truck : public Engine::Component {
public:
    static constexpr const char* StationTag = "Respawn";

    Engine::Handle<Engine::GameObject> TrailerCache;
    Engine::Vector3 StartPosition;
    int StationStatus = 0;
    float VehicleSpeed = 0.0f;
    Platform::EventList<bool> BrakeEvent;
    Engine::Handle<Engine::GameObject> TowHook;
    Engine::Handle<Engine::GameObject> Coupler;
    Engine::Handle<Engine::ParticleSystem> Smoke;
    std::vector<Engine::Handle<TruckWheel>> WheelList;
    float DriveWheel = 0.0f;
    float TotalPower = 0.0f;
    float PowerRatio = 0.0f;
    float BrakeRatio = 0.0f;
    bool IsPreset = false;

    // InIndex: gear value (1, 2, ... forward, -2 reverse); AwdStatus 0: rear wheels only.
    void Drive(float InIndex, int AwdStatus);
    void Brake();
    void Loose();
    bool SLip() const;

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(const Engine::ContactInfo& contact) override;
    void OnTriggerExit(const Engine::ContactInfo& contact) override;

private:
    void Preset();
    void ShowAgain();
    void Send(const std::vector<WheelCommand>& InCommands);
    void TellCab(bool IsStation) const;

    std::shared_ptr<const TruckData> _data;
    std::optional<DriveTrain> _train;
};

}  // namespace Gravlen
