#pragma once

#include <array>
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace Gravlen {

// Tuning record of one truck model. Read-only at run time. Sprites are asset names.
struct TruckData {
    static constexpr int StageCount = 3;
    template <typename T>
    using PerStage = std::array<T, StageCount>;

    bool IsGranted = false;
    int TruckIndex = 0;
    int Price = 0;
    int ServicePrice = 0;
    int Gearbox = 3;
    float GearRatio = 2.0f;
    float Fuelbox = 100.0f;
    float FuelRate = 0.1f;
    float WorkMass = 0.0f;
    float TruckMass = 1.0f;
    // Text keys of the chassis and tyre names by stage.
    PerStage<std::string> ChassisName;
    PerStage<std::string> TireName;
    PerStage<std::string> RearWheel;
    PerStage<std::string> FrontWheel;
    PerStage<Engine::PhysicsMaterial> WheelPhysics;

    // Brings a stored stage (saved data, may be edited) into 0..2 before it indexes a list.
    static int ClampStage(int InStage) {
        return InStage < 0 ? 0 : (InStage >= StageCount ? StageCount - 1 : InStage);
    }
};

}  // namespace Gravlen
