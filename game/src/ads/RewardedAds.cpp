#include "game/src/ads/RewardedAds.h"

#include <memory>

#include "platform/MainThreadDispatcher.h"

namespace Gravlen {

bool RewardedAds::IsReady() {
    auto* service = Service();
    return service && service->IsRewardedAdReady();
}

bool RewardedAds::Show(const std::string& InPlacement, std::function<void()> InReward) {
    auto* service = Service();
    if (!service)
        return false;
    // The service may report the reward on a thread of its own: the reward changes scene
    // objects, so it goes to the main thread, and only once.
    Platform::MainThreadDispatcher* dispatcher = Platform::MainThreadDispatcher::Current();
    std::weak_ptr<const void> alive =
        dispatcher ? dispatcher->Lifetime() : std::weak_ptr<const void>();
    auto reward = std::make_shared<std::function<void()>>(std::move(InReward));
    return service->ShowRewarded(
        Orvina::Integrator::NullableString(InPlacement),
        [dispatcher, alive, reward](const Orvina::Integrator::NullableString&) {
            if (!*reward)
                return;
            auto once = std::exchange(*reward, nullptr);
            if (!dispatcher || dispatcher->IsMainThread()) {
                once();
            } else if (!alive.expired()) {
                dispatcher->Post(std::move(once));
            }
        });
}

}  // namespace Gravlen
