/*
 * Looks up the time source anew at each call. Readings taken before and after a dispatcher or
 * world comes or goes may stem from different clocks, so do not subtract them.
 */
#include "integrator/integrations/RealTime.h"

#include "engine/core/World.h"
#include "platform/MainThreadDispatcher.h"

namespace Orvina::Integrator {

const Platform::IClock& RealTime::Clock() {
    if (auto* dispatcher = Platform::MainThreadDispatcher::Current())
        return dispatcher->Clock();
    return Platform::SystemClock::Shared();
}

double RealTime::SinceStartup() {
    return Clock().RealtimeSinceStartup();
}

double RealTime::Unscaled() {
    if (auto* world = Engine::World::Current())
        return world->Time().UnscaledTime();
    return SinceStartup();
}

}  // namespace Orvina::Integrator
