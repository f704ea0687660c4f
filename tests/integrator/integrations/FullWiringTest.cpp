#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "integrator/context/IntegrationContext.h"
#include "integrator/context/IntegrationRegistry.h"
#include "integrator/context/ServiceFactory.h"
#include "integrator/integrations/adjust/AdjustActivator.h"
#include "integrator/integrations/adjust/AdjustAttributionProvider.h"
#include "integrator/integrations/adjust/AdjustBusinessAnalyticsAdapter.h"
#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/integrations/applovin/AppLovinAdsAdapter.h"
#include "integrator/integrations/firebase/FirebaseAnalyticsAdapter.h"
#include "platform/Files.h"
#include "sdk/adjust/AdjustStandIn.h"
#include "sdk/applovin/AppLovinMaxStandIn.h"
#include "sdk/firebase/FirebaseStandIn.h"
#include "tests/integrator/integrations/Harness.h"

namespace Orvina::Integrator {
namespace {

std::string Describe(const Sdk::LoggedFirebaseEvent& event) {
    std::string text = event.Name;
    for (const auto& p : event.Parameters) {
        text += " " + p.Name + "=";
        if (auto* s = std::get_if<std::string>(&p.Value))
            text += *s;
        else if (auto* d = std::get_if<double>(&p.Value))
            text += std::to_string(*d);
        else if (auto* i = std::get_if<std::int64_t>(&p.Value))
            text += std::to_string(*i);
    }
    return text;
}

// The library wired as the game wires it, over the three stand-ins on a headless main loop.
TEST(FullWiringTest, OneRewardedAdEndToEnd) {
    Testing::MainLoop loop;
    const auto eventsFile =
        std::filesystem::path(GRAVLEN_BINARY_DIR) / "test-data" / "full_wiring_events.jsonl";
    // Lines left by an earlier run must not enter the count compared at the end. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(eventsFile);
    auto max = std::make_shared<Sdk::AppLovinMaxStandIn>(loop.Dispatcher);
    auto adjust = std::make_shared<Sdk::AdjustStandIn>();
    auto firebase = std::make_shared<Sdk::FirebaseStandIn>(eventsFile);
    // Use hands back the SDK it replaces, which is kept for the restore at the end.
    auto previousMax = MaxSdk::Use(max);
    auto previousAdjust = AdjustSdk::Use(adjust);
    auto previousFirebase = FirebaseSdk::Use(firebase);
    AppLovinActivator::ResetForTests();
    AdjustActivator::ResetForTests();
    FirebaseAnalyticsAdapter::ResetForTests();

    auto config = Testing::AppLovinConfig("inter-unit", "rewarded-unit");
    // Both tokens are needed: Adjust settings with only an app token do not count as valid.
    config->Adjust().SetAppToken("app-token");
    config->Adjust().SetRevenueEventToken("revenue-token");
    config->Adjust().SetSendAdRevenue(true);

    auto provider = std::make_shared<AdjustAttributionProvider>();
    ASSERT_TRUE(AdjustActivator::ActivateFromConfig(provider, config.get()));
    ASSERT_TRUE(AppLovinActivator::ActivateFromConfig(config.get()));
    auto firebaseAdapter = FirebaseAnalyticsAdapter::FromConfig(config.get());
    auto adjustAdapter = AdjustBusinessAnalyticsAdapter::FromConfig(config.get());
    ASSERT_NE(adjustAdapter, nullptr);
    // The casts name the interface each adapter is registered under. The Firebase adapter is one
    // object added twice, once for business and once for progress analytics.
    auto analytics = IntegrationRegistry::Analytics()
                         .Add(std::shared_ptr<IBusinessAnalyticsAdapter>(firebaseAdapter))
                         .Add(std::shared_ptr<IProgressAnalyticsAdapter>(firebaseAdapter))
                         .Add(std::shared_ptr<IBusinessAnalyticsAdapter>(adjustAdapter))
                         .Build();
    auto adsAdapter = AppLovinAdsAdapter::FromConfig(config.get());
    ASSERT_NE(adsAdapter, nullptr);
    auto ads = IntegrationRegistry::Ads().Use(adsAdapter).Build(analytics);
    auto attributor = IntegrationRegistry::Attribution().Use(provider).Build();
    auto context = std::make_shared<IntegrationContext>(analytics, ads, attributor, provider);

    // Nothing completes until the loop runs. Settle steps at most 20 frames without moving the
    // clock, so start-up has to finish within them.
    auto run = ServiceFactory::InitializeAsync(context, {}, loop.Clock);
    loop.Settle();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(run.Result().AllReady());

    // The handlers and the reward callback all append to this one list, so it also proves their
    // order relative to each other.
    std::vector<std::string> game;
    context->Ads()->OnAdShowed().Add(
        [&](AdType type, const NullableString&) { game.push_back("pause " + ToString(type)); });
    context->Ads()->OnAdHidden().Add(
        [&](AdType type, const NullableString&) { game.push_back("resume " + ToString(type)); });
    context->Ads()->OnAdRevenuePaid().Add(
        [&](const AdRevenueInfo& info) { game.push_back("metric " + info.Revenue.ToString()); });
    ASSERT_TRUE(context->Ads()->IsRewardedAdReady());
    // Marks where the ad's own events begin; those sent during start-up are left out of the
    // comparison.
    const std::size_t startUpEvents = firebase->Events().size();
    ASSERT_TRUE(context->Ads()->ShowRewarded(
        "refuel", [&](const NullableString& placement) { game.push_back("fuel " + *placement); }));
    loop.Settle();
    // No time has passed yet, so the ad is still up: the pause and the revenue have arrived, the
    // reward and the resume have not.
    EXPECT_EQ(game, (std::vector<std::string>{"pause Rewarded", "metric 0.002"}));
    // The constant is in milliseconds while Frame takes seconds.
    loop.Frame(Sdk::TimedAdPresenter::DefaultDurationMs / 1000.0);  // the ad stays up, then closes
    loop.Settle();

    // The reward has to reach the game before the resume does.
    EXPECT_EQ(game, (std::vector<std::string>{"pause Rewarded", "metric 0.002", "fuel refuel",
                                              "resume Rewarded"}));
    auto events = firebase->Events();
    std::vector<std::string> adEvents;
    for (std::size_t i = startUpEvents; i < events.size(); ++i)
        adEvents.push_back(Describe(events[i]));
    // The last two events mirror the reward and the close, in that order.
    EXPECT_EQ(adEvents,
              (std::vector<std::string>{
                  "video_ads_available ad_type=Rewarded placement=refuel result=success",
                  "video_ads_started ad_type=Rewarded placement=refuel",
                  "ad_impression ad_platform=applovin_max_sdk ad_source=Gravlen House Ads "
                  "ad_format=Rewarded ad_unit_name=rewarded-unit currency=USD value=0.002000 "
                  "placement=refuel",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=watched",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=closed"}));
    const auto revenues = adjust->Revenues();
    // Fatal on purpose, since the next lines index the first element.
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].Revenue, 0.002);
    EXPECT_EQ(revenues[0].AdRevenuePlacement, "refuel");

    // What reached Firebase is in the file, one JSON line per event.
    std::ifstream file(eventsFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), events.size());
    EXPECT_EQ(lines.back(), Sdk::FirebaseStandIn::ToJsonLine(events.back()));
    EXPECT_TRUE(context->Ads()->IsRewardedAdReady());  // the next ad was loaded

    context->Dispose();
    AppLovinActivator::ResetForTests();
    AdjustActivator::ResetForTests();
    FirebaseAnalyticsAdapter::ResetForTests();
    FirebaseSdk::Use(previousFirebase);
    AdjustSdk::Use(previousAdjust);
    MaxSdk::Use(previousMax);
}

}  // namespace
}  // namespace Orvina::Integrator
