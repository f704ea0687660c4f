#pragma once

#include <functional>

#include "integrator/ads/AdsContracts.h"
#include "platform/MainThreadDispatcher.h"

namespace Gravlen {

// Where the map and the task panel find the rewarded ads: the ads service of the running
// start-up object, or none (then no ad is ready and none is shown).
Orvina::Integrator::IAdsService* GameAdsService();

// A component's way to its ads service; tests give their own.
using AdsProvider = std::function<Orvina::Integrator::IAdsService*()>;

inline bool IsRewardedAdReady(const AdsProvider& provider) {
    auto* ads = provider ? provider() : nullptr;
    return ads != nullptr && ads->IsRewardedAdReady();
}

// A reward callback that runs on the main thread whatever thread the ad network reports
// the reward on: there at once, else posted to the main loop's queue.
Orvina::Integrator::RewardedAdReceivedHandler OnMainThread(
    Platform::MainThreadDispatcher& dispatcher, std::function<void()> reward);

}  // namespace Gravlen
