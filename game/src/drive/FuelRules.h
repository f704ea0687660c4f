#pragma once

#include "game/src/drive/Gearshift.h"

namespace Gravlen {

// What the cab's 0.4 s fuel step leaves in the tank.
struct FuelStep {
    float Fuel = 0.0f;
    bool Empty = false;  // the tank ran dry: the engine stops and the refuel offer opens
    bool Low = false;    // not dry, but low: the lamp blinks

    bool operator==(const FuelStep&) const = default;
};

// The cab's fuel: tank size by upgrade stage, use per step by drive state, the low-fuel mark.
// The amounts themselves are the cab's (its Fuel, Fuelbox, FuelRate).
struct FuelRules {
    // Each fuel-box stage adds this share of the truck's own tank.
    static constexpr float StageShare = 0.2f;
    // Braking or idling takes this share of the driving rate.
    static constexpr float IdleShare = 0.5f;
    // Below this share of the tank the lamp blinks.
    static constexpr float LowShare = 0.2f;

    static float Capacity(float InTruckFuelbox, int InFuelboxStage) {
        return (1.0f + StageShare * static_cast<float>(InFuelboxStage)) * InTruckFuelbox;
    }
    // The rate for what the truck was told: full while driving.
    static float Rate(DriveOrder::Kind InCommand, float InTruckFuelRate) {
        return InCommand == DriveOrder::Kind::Drive ? InTruckFuelRate : IdleShare * InTruckFuelRate;
    }
    static FuelStep Use(float Fuel, float Fuelbox, float FuelRate) {
        const float left = Fuel - FuelRate;
        if (left < 0.0f)
            return {0.0f, true, false};
        return {left, false, left / Fuelbox < LowShare};
    }
    // The gauge's fill; past 1 after a refuel beyond the tank.
    static float Gauge(float Fuel, float Fuelbox) { return Fuel / Fuelbox; }
};

}  // namespace Gravlen
