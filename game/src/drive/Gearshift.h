#pragma once

#include <string>

namespace Gravlen {

// What the cab tells the truck to do after a change of pedal, engine, gear or all-wheel drive.
struct DriveOrder {
    enum class Kind { Brake, Drive, Loose };
    Kind Command = Kind::Loose;
    float Gear = 0.0f;  // Drive: 1, 2, ... forward, -2 reverse
    int Awd = 0;        // Drive: 0 rear wheels only
    bool operator==(const DriveOrder&) const = default;
};

// The cab's gear rules: automatic shifting in D, the gear a lever gate selects, the gear range
// under all-wheel drive, and what the drive state tells the truck. The state itself is the
// cab's (its SelectorIndex, GearboxIndex, GearboxRange, AwdStatus).
struct Gearshift {
    // The lever's gates, as SelectorIndex counts them.
    static constexpr int Automatic = 0;
    static constexpr int Reverse = 3;
    // The truck drives reverse with this gear value.
    static constexpr float ReverseGear = -2.0f;
    // All wheels drive up to this gear: at chassis stage 1 the range stops there, at stage 2
    // the gears above it drive the rear wheels only.
    static constexpr int AwdTopGear = 3;
    // The motor of gear n aims at n + this in speed units.
    static constexpr float GearLead = 0.2f;

    static bool IsReverse(int SelectorIndex) { return SelectorIndex >= Reverse; }

    // One automatic step in D: up one gear once the speed has passed the gear (never while
    // slipping, never past the range), else down one once it has dropped below the gear
    // beneath; otherwise the gear stays.
    static int Shift(int GearboxIndex, float SpeedValue, int GearboxRange, bool InSlipping);
    // The gear taken when the lever enters a gate: in D the one for the speed, within 1 and
    // the range; M1 and M2 their own; first in reverse.
    static int Select(int SelectorIndex, float SpeedValue, int GearboxRange);
    // The gear display: "D{0}", "M{0}" or "R".
    static std::string Text(int SelectorIndex, int GearboxIndex);
    // The brake wins over the accelerator; the accelerator drives only with the engine on.
    static DriveOrder Order(bool IsBrake, bool IsDrive, bool IsEngine, int SelectorIndex,
                            int GearboxIndex, int AwdStatus);

    // The all-wheel-drive button pressed.
    struct Awd {
        int AwdStatus = 0;
        int GearboxRange = 0;
        int GearboxIndex = 1;
        bool operator==(const Awd&) const = default;
    };
    static Awd SwitchAwd(Awd InNow, int ChassisStage, int GearboxStage, int SelectorIndex);
    // The lock lamp: lit while all-wheel drive holds the gears to AwdTopGear.
    static bool LocksGears(int AwdStatus) { return AwdStatus == 1; }
};

}  // namespace Gravlen
