#include "game/src/preset/FrameRate.h"

#include <SDL2/SDL.h>

#include <cmath>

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

double ScreenRefreshRate() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return 0.0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0)
        return 0.0;
    return mode.refresh_rate;
}

}  // namespace Gravlen
