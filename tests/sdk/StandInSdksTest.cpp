#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "sdk/StandInSdks.h"
#include "sdk/applovin/AdCardPresenter.h"
#include "tests/integrator/integrations/Harness.h"

namespace Sdk {
namespace {

using namespace Orvina::Integrator;

TEST(StandInSdksTest, InstallsAllThreeAndShowsAdsAsCardsInTheWindowBuild) {
    Testing::MainLoop loop;
    loop.World.AddSystem(std::make_unique<Engine::UiSystem>());
    auto previousMax = MaxSdk::Installed();
    auto previousAdjust = AdjustSdk::Installed();
    auto previousFirebase = FirebaseSdk::Installed();

    auto sdks = StandInSdks::Install(loop.World, StandInSdks::AdScreen::Card);
    EXPECT_EQ(MaxSdk::Installed(), sdks.AppLovin);
    EXPECT_EQ(AdjustSdk::Installed(), sdks.Adjust);
    EXPECT_EQ(FirebaseSdk::Installed(), sdks.Firebase);

    sdks.AppLovin->LoadRewardedAd("r");
    loop.Settle();
    sdks.AppLovin->ShowRewardedAd("r", "refuel", std::nullopt);
    loop.Settle();
    EXPECT_NE(loop.World.FindObject(std::string(AdCardPresenter::CanvasName) + "/Ad Card"),
              nullptr);

    // The installed SDKs are shared by the whole process, so the ones saved at the start go back
    // before the loop and its world are destroyed.
    MaxSdk::Use(previousMax);
    AdjustSdk::Use(previousAdjust);
    FirebaseSdk::Use(previousFirebase);
}

}  // namespace
}  // namespace Sdk
