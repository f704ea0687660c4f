/*
 * Hands callers the ads service that RewardedAds holds, and wraps a reward so that it runs on the
 * main thread.
 */
#include "game/src/map/AdsSource.h"

#include "game/src/startup/RewardedAds.h"
#include "platform/MainThreadDispatcher.h"

namespace Gravlen {

Orvina::Integrator::IAdsService* GameAdsService() {
    return RewardedAds::Service();
}

Orvina::Integrator::RewardedAdReceivedHandler OnMainThread(
    Platform::MainThreadDispatcher& dispatcher, std::function<void()> reward) {
    // Lifetime gives a sign of the dispatcher's life that can expire, so it must be asked before
    // the bare pointer is used.
    return [main = &dispatcher, alive = dispatcher.Lifetime(),
            reward = std::move(reward)](const Orvina::Integrator::NullableString&) {
        if (alive.expired())
            return;  // the main loop is gone: nothing is left to reward
        if (main->IsMainThread())
            reward();
        else
            main->Post(reward);
    };
}

}  // namespace Gravlen
