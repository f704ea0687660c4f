#include "game/src/drive/CabGauges.h"

#include <algorithm>

namespace Gravlen {
namespace {

// Share of the gap to the wanted revs closed each frame.
constexpr float RevFollow = 0.04f;
constexpr float DrivePitch = 0.8f;
constexpr float IdlePitch = 0.6f;

}  // namespace

EngineRevs CabGauges::Revs(float RpmValue, float SpeedValue, int GearboxIndex, bool IsDrive) {
    if (IsDrive) {
        float rpm = RpmValue;
        rpm += (SpeedValue + 1.0f - static_cast<float>(GearboxIndex) - rpm) * RevFollow;
        rpm = std::clamp(rpm, 0.0f, RpmTop);
        return {rpm, rpm + DrivePitch};
    }
    float rpm = RpmValue;
    rpm += (0.0f - rpm) * RevFollow;
    return {rpm, rpm + IdlePitch};
}

}  // namespace Gravlen
