#pragma once

namespace Gravlen {

// The engine's revs and the engine sound's pitch after one frame.
struct EngineRevs {
    float RpmValue = 0.0f;
    float PitchValue = 0.0f;
    bool operator==(const EngineRevs&) const = default;
};

// What the cab's needles and engine sound show, frame by frame. Angles are degrees about z.
struct CabGauges {
    // Both needles at rest, and the speed needle at standstill.
    static constexpr float NeedleRest = 150.0f;
    // The revs' top: a gear's own speed, n + 0.2, would ask for 1.2.
    static constexpr float RpmTop = 0.8f;

    // The shown speed follows the truck's by a fiftieth of the gap each frame.
    static float FollowSpeed(float SpeedValue, float VehicleSpeed) {
        return SpeedValue + (VehicleSpeed - SpeedValue) * 0.02f;
    }
    // -20 degrees per unit of wheel surface speed.
    static float SpeedAngle(float SpeedValue, float GearRatio) {
        return SpeedValue * GearRatio * -20.0f + NeedleRest;
    }
    // With the accelerator held the revs rise towards the speed above the gear's, else they
    // fall towards 0; the pitch sits higher while driving.
    static EngineRevs Revs(float RpmValue, float SpeedValue, int GearboxIndex, bool IsDrive);
    // 0 revs at 120 degrees, the top at -60.
    static float RpmAngle(float RpmValue) { return RpmValue * -225.0f + 120.0f; }
};

}  // namespace Gravlen
