#pragma once

#include <functional>
#include <string>

#include "integrator/ads/AdsContracts.h"

namespace Gravlen {

// The game's way to rewarded ads: the ads service of the start-up object's integration
// context. A missing start-up object, context or service counts as no ad ready.
class RewardedAds {
public:
    RewardedAds() = delete;

    // Supplies the service (the start-up wiring sets it); while unset there is none.
    inline static std::function<Orvina::Integrator::IAdsService*()> Source;

    static Orvina::Integrator::IAdsService* Service() { return Source ? Source() : nullptr; }
    static bool IsReady();
    // Shows a rewarded ad for InPlacement. InReward runs once, on the main thread, when the
    // reward is earned. Returns whether the ad was shown; false without a service.
    static bool Show(const std::string& InPlacement, std::function<void()> InReward);
};

}  // namespace Gravlen
