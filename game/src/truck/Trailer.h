#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Joint2D.h"

namespace Gravlen {

class Truck;

// The trailer's main body: its wheels brake with the truck's brake and roll free otherwise.
class Trailer : public Engine::Component {
public:
    float TotalMass = 0.0f;  // of all the trailer's bodies
    std::vector<Engine::Handle<Engine::HingeJoint2D>> Wheels;
    Engine::HingeJoint2D::Motor MotorSettings;
    float BrakeRatio = 0.0f;  // radius of the first wheel

    void Callback(bool IsBrake);

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Truck> _truck;  // whose brake event this trailer listens to
};

}  // namespace Gravlen
