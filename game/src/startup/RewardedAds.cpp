#include "game/src/startup/RewardedAds.h"

#include <atomic>
#include <memory>

#include "game/src/startup/Bootstrap.h"

namespace Gravlen {

Orvina::Integrator::IAdsService* RewardedAds::StartUpService() {
    Bootstrap* bootstrap = Bootstrap::Instance.Get();
    if (bootstrap == nullptr || !bootstrap->OrvinaContext)
        return nullptr;
    return bootstrap->OrvinaContext->Ads().get();
}

Orvina::Integrator::IAdsService* RewardedAds::Service() const {
    return _source ? _source() : nullptr;
}

bool RewardedAds::IsReady() const {
    Orvina::Integrator::IAdsService* ads = Service();
    return ads != nullptr && ads->IsRewardedAdReady();
}

bool RewardedAds::Show(Platform::MainThreadDispatcher& InMain, const std::string& InPlacement,
                       std::function<void()> InOnReward) const {
    Orvina::Integrator::IAdsService* ads = Service();
    if (ads == nullptr)
        return false;
    // A network may report one reward more than once, and from a thread of its own.
    auto pending = std::make_shared<std::atomic<bool>>(true);
    return ads->ShowRewarded(
        InPlacement, [main = &InMain, alive = InMain.Lifetime(), pending,
                      reward = std::move(InOnReward)](const Orvina::Integrator::NullableString&) {
            if (alive.expired() || !pending->exchange(false) || !reward)
                return;  // the main loop is gone, or the reward was already given
            if (main->IsMainThread())
                reward();
            else
                main->Post(reward);
        });
}

}  // namespace Gravlen
