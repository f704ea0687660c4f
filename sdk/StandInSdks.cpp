#include "sdk/StandInSdks.h"

#include "sdk/applovin/AdCardPresenter.h"

namespace Sdk {

StandInSdks StandInSdks::Install(Engine::World& world, AdScreen screen) {
    std::shared_ptr<IAdPresenter> presenter;
    if (screen == AdScreen::Card)
        presenter = std::make_shared<AdCardPresenter>(world);
    StandInSdks sdks{std::make_shared<AppLovinMaxStandIn>(world.Dispatcher(), presenter),
                     std::make_shared<AdjustStandIn>(),
                     std::make_shared<FirebaseStandIn>(FirebaseStandIn::DefaultEventsFile())};
    Orvina::Integrator::MaxSdk::Use(sdks.AppLovin);
    Orvina::Integrator::AdjustSdk::Use(sdks.Adjust);
    Orvina::Integrator::FirebaseSdk::Use(sdks.Firebase);
    return sdks;
}

}  // namespace Sdk
