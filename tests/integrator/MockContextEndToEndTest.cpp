/*
 * Runs the mock service context from start to disposal and compares two records of a single
 * rewarded ad: what the game's listeners saw and what the log captured. Startup is driven by
 * draining the dispatcher on the test's own thread, and the ad is shown only after that has
 * finished.
 */
#include <gtest/gtest.h>

#include "integrator/context/ServiceFactory.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

// The whole mock context, started on a main thread and showing one rewarded ad.
TEST(MockContextEndToEndTest, RewardedAdWithItsAnalyticsEvents) {
    // The clock moves only when told to, which keeps elapsed_ms at 0 in the expected log.
    Platform::ManualClock clock;
    Platform::MainThreadDispatcher dispatcher(clock);
    Platform::MainThreadDispatcher::Scope scope(dispatcher);
    // Capture begins before the context is built so that the startup events are in the log too.
    Platform::LogCapture capture;

    auto context = ServiceFactory::BuildMock();
    auto run = ServiceFactory::InitializeAsync(context, {}, clock);
    // Stops as well when a drain runs nothing, so a stalled start fails the assertion below
    // instead of looping for ever.
    while (!run.IsCompleted() && dispatcher.Drain() > 0) {
    }
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(run.Result().AllReady());

    std::vector<std::string> game;
    context->Ads()->OnAdShowed().Add(
        [&](AdType type, const NullableString&) { game.push_back("pause " + ToString(type)); });
    context->Ads()->OnAdHidden().Add(
        [&](AdType type, const NullableString&) { game.push_back("resume " + ToString(type)); });
    ASSERT_TRUE(context->Ads()->IsRewardedAdReady());
    // The show runs to its end inside this call, so the results can be compared without another
    // drain.
    EXPECT_TRUE(context->Ads()->ShowRewarded("refuel", [&](const NullableString& placement) {
        game.push_back("fuel +50 " + *placement);
    }));

    EXPECT_EQ(game,
              (std::vector<std::string>{"pause Rewarded", "fuel +50 refuel", "resume Rewarded"}));
    // The reward gives the "watched" event and the closing gives "closed"; the "available" event
    // with the outcome of the request comes last, after the show itself.
    EXPECT_EQ(
        capture.Texts(Platform::LogLevel::Info),
        (std::vector<std::string>{
            "[MockAnalytics] SendEvent: technical  {step=integration_start}",
            "[MockAnalytics] SendEvent: technical  {step=sdk_ready, component=analytics, "
            "elapsed_ms=0}",
            "[MockAnalytics] SendEvent: technical  {step=integration_ready, failed=0, total=1}",
            "[MockAds] ShowRewarded: refuel",
            "[MockAnalytics] SendEvent: video_ads_started  {ad_type=Rewarded, placement=refuel}",
            "[MockAnalytics] SendEvent: video_ads_watch  {ad_type=Rewarded, placement=refuel, "
            "result=watched}",
            "[MockAnalytics] SendEvent: video_ads_watch  {ad_type=Rewarded, placement=refuel, "
            "result=closed}",
            "[MockAnalytics] SendEvent: video_ads_available  {ad_type=Rewarded, "
            "placement=refuel, result=success}"}));
    // The helper leaves out the mock adapter's release-build warning, so this holds in either kind
    // of build.
    EXPECT_TRUE(Testing::Warnings(capture).empty());
    context->Dispose();
}

}  // namespace
}  // namespace Orvina::Integrator
