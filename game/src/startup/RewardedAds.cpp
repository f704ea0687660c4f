#include "game/src/startup/RewardedAds.h"

#include "game/src/startup/Bootstrap.h"

namespace Gravlen {

Orvina::Integrator::IAdsService* RewardedAds::Service() {
    Bootstrap* bootstrap = Bootstrap::Instance.Get();
    if (bootstrap == nullptr || !bootstrap->OrvinaContext)
        return nullptr;
    return bootstrap->OrvinaContext->Ads().get();
}

bool RewardedAds::IsReady() {
    Orvina::Integrator::IAdsService* ads = Service();
    return ads != nullptr && ads->IsRewardedAdReady();
}

bool RewardedAds::Show(const std::string& InPlacement,
                       Orvina::Integrator::RewardedAdReceivedHandler onReward) {
    Orvina::Integrator::IAdsService* ads = Service();
    return ads != nullptr && ads->ShowRewarded(InPlacement, std::move(onReward));
}

}  // namespace Gravlen
