#pragma once

#include <functional>
#include <string>

#include "integrator/ads/AdsContracts.h"
#include "platform/MainThreadDispatcher.h"

namespace Gravlen {

// The game's one way to rewarded ads (the refuel offer, the quick move, the double reward).
// By default it asks the ads service of the running start-up object; while that object, its
// context or the ads service is missing, no ad is ready and none is shown. A component holds
// one as a field, and tests give it a service of their own.
class RewardedAds {
public:
    using Source = std::function<Orvina::Integrator::IAdsService*()>;

    // The ads service of the running start-up object, or null.
    static Orvina::Integrator::IAdsService* StartUpService();

    RewardedAds() = default;
    // Asks source for the service each time; an empty source stands for no service.
    explicit RewardedAds(Source InSource) : _source(std::move(InSource)) {}

    Orvina::Integrator::IAdsService* Service() const;
    bool IsReady() const;

    // Main thread only. Shows a rewarded ad for InPlacement. The refusal is the result: false,
    // at once and with nothing shown, when there is no service or it turned the ad down. Once
    // the ad has earned its reward, onReward runs on main's thread, whatever thread the ad
    // network reports it on, and only once however often it is reported; never when the ad
    // closes early or main is gone first.
    bool Show(Platform::MainThreadDispatcher& InMain, const std::string& InPlacement,
              std::function<void()> InOnReward) const;

private:
    Source _source = StartUpService;
};

}  // namespace Gravlen
