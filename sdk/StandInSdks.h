#pragma once

#include <memory>

#include "engine/core/World.h"
#include "sdk/adjust/AdjustStandIn.h"
#include "sdk/applovin/AppLovinMaxStandIn.h"
#include "sdk/firebase/FirebaseStandIn.h"

namespace Sdk {

// The three stand-in SDKs of the desktop game, installed as the process's SDKs.
struct StandInSdks {
    enum class AdScreen { Card, Timed };

    // Card: shown ads are cards on the world's UI (window build); Timed: an ad stays up for
    // a set time (headless). Firebase events go to its default file. The world and its
    // dispatcher must outlive the ads stand-in.
    static StandInSdks Install(Engine::World& world, AdScreen screen);

    std::shared_ptr<AppLovinMaxStandIn> AppLovin;
    std::shared_ptr<AdjustStandIn> Adjust;
    std::shared_ptr<FirebaseStandIn> Firebase;
};

}  // namespace Sdk
