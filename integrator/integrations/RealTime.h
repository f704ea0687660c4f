#pragma once

namespace Platform {
class IClock;
}

namespace Orvina::Integrator {

// The clocks the adapters time themselves by; both keep running while game time stops.
class RealTime {
public:
    RealTime() = delete;
    // The main loop's clock (the system clock without one).
    static const Platform::IClock& Clock();
    // Real seconds since start-up on the main loop's clock (the system clock without one).
    static double SinceStartup();
    // The running world's unscaled frame time (read once per frame); SinceStartup without
    // a world.
    static double Unscaled();
};

}  // namespace Orvina::Integrator
