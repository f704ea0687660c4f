#pragma once

#include <string>

#include "integrator/ads/AdsContracts.h"

namespace Gravlen {

// The game's rewarded ads, through the start-up object's ads service. While the start-up
// object, its context or the ads service is missing, no ad is ready and none is shown.
class RewardedAds {
public:
    RewardedAds() = delete;

    // The ads service of the running start-up object, or null.
    static Orvina::Integrator::IAdsService* Service();
    static bool IsReady();
    // Shows a rewarded ad for InPlacement ("refuel", "quick_move", "double_reward");
    // onReward runs on the main thread once the reward is earned, and the caller grants it.
    // False when there is no service or it refused.
    static bool Show(const std::string& InPlacement,
                     Orvina::Integrator::RewardedAdReceivedHandler onReward);
};

}  // namespace Gravlen
