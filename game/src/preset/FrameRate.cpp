#include "game/src/preset/FrameRate.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DeviceSystem.h"

namespace Gravlen {

int TargetFrameRate(double InRefreshRate) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(InRefreshRate);
    if (!(rounded > 0.0))
        return 60;
    if (rounded <= 100.0)
        return static_cast<int>(rounded);
    if (rounded > 100000.0)  // nonsense from a driver: keep the integer conversion defined
        return 60;
    return static_cast<int>(rounded) / 2;
}

double ScreenRefreshRate(const Engine::World& InWorld) {
    const auto* device = InWorld.GetSystem<Engine::DeviceSystem>();
    return device ? device->Services().RefreshRate() : 0.0;
}

}  // namespace Gravlen
