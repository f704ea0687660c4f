#pragma once

#include <functional>

#include "integrator/ads/AdsContracts.h"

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

}  // namespace Gravlen
