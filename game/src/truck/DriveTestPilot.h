#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"

namespace Gravlen {

class Truck;

// Drives a truck through a drive scene while there is no driver's cab: sets up the route,
// makes the truck and its trailer as the trip session does, then accelerates through the
// gears until an end sign switches the scene. The camera follows the truck.
class DriveTestPilot : public Engine::Component {
public:
    std::vector<int> Tracks{0, 0, 0};
    int TruckIndex = 0;
    int TrailerIndex = 1;
    int AwdStatus = 0;  // 0: rear-wheel drive
    Engine::TemplateRef Particles;
    Engine::Handle<Engine::GameObject> Camera;

    bool IsArrived = false;
    float ArrivalX = 0.0f;
    double ArrivalTime = 0.0;

    Truck* DrivenTruck() const { return _truck.Get(); }
    Engine::GameObject* Trailer() const { return _trailer.Get(); }

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Handle<Truck> _truck;
    Engine::Handle<Engine::GameObject> _trailer;
    int _gearbox = 1;
    float _gear = 1.0f;
    float _appliedGear = 0.0f;
    bool _isRegistered = false;
};

}  // namespace Gravlen
