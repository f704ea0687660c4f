/*
 * Drives the AppLovin ads adapter through loading, showing, retrying, cooling down, revenue
 * reporting and disposal against a test MAX SDK. The SDK queues its callbacks, so a test acts,
 * settles the main loop and only then looks at the adapter, the recorded SDK calls or the events
 * collected by a recorder. Time moves only as the tests step the loop, which makes retry delays
 * and cooldowns exact. Most tests initialise the SDK before building the adapter; a few reverse
 * that order to check that the adapter waits for the answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/integrations/applovin/AppLovinAdsAdapter.h"
#include "platform/Log.h"
#include "tests/integrator/integrations/Harness.h"

namespace Orvina::Integrator {
namespace {

const std::string I = "inter-unit";
const std::string R = "rewarded-unit";
const std::string B = "banner-unit";

// What the adapter raised, in order.
struct Recorder {
    // The handlers capture this recorder and are not removed again, so it has to outlive every
    // event the adapter still raises.
    explicit Recorder(IAdsAdapter& adapter) {
        adapter.OnAdShowed().Add([this](AdType type, const NullableString& placement) {
            Lines.push_back("showed " + ToString(type) + " " + TextOrEmpty(placement));
        });
        adapter.OnAdHidden().Add([this](AdType type, const NullableString& placement) {
            Lines.push_back("hidden " + ToString(type) + " " + TextOrEmpty(placement));
        });
        adapter.OnAdClicked().Add([this](AdType type, const NullableString& placement) {
            Lines.push_back("clicked " + ToString(type) + " " + TextOrEmpty(placement));
        });
        adapter.OnRewardReceived().Add([this](const NullableString& placement) {
            Lines.push_back("reward " + TextOrEmpty(placement));
        });
        // A revenue report is kept twice: the full record for checks of its fields, and a line
        // that shows its place among the other events.
        adapter.OnAdRevenuePaid().Add([this](const AdRevenueInfo& info) {
            Revenues.push_back(info);
            Lines.push_back("revenue " + ToString(info.AdType));
        });
    }
    std::vector<std::string> Lines;
    std::vector<AdRevenueInfo> Revenues;
};

struct AppLovinAdsAdapterTest : ::testing::Test {
    Testing::MainLoop Loop;
    Testing::InstalledMaxSdk Max{Loop};
    std::shared_ptr<AppLovinAdsAdapter> Adapter;

    // A failed ASSERT in here leaves only this helper, not the calling test, so later failures in
    // a test may merely follow from this one.
    void InitialiseSdk() {
        AppLovinActivator().Activate();
        Loop.Settle();
        ASSERT_TRUE(AppLovinActivator::IsInitialized());
    }
    // A second call replaces the adapter held by the fixture, so a reference returned earlier must
    // not be used afterwards. The settle lets the first loads finish when the SDK is already
    // initialised.
    AppLovinAdsAdapter& Make(const std::string& banner = "", const std::string& placement = "") {
        Adapter = std::make_shared<AppLovinAdsAdapter>(I, R, banner, placement,
                                                       MaxColor{0.1f, 0.2f, 0.3f, 1.0f});
        Loop.Settle();
        return *Adapter;
    }
    // Initialises first, so the adapter meets a ready SDK while it is being built and its ads are
    // loaded on return.
    AppLovinAdsAdapter& MakeLoaded(const std::string& banner = "") {
        InitialiseSdk();
        return Make(banner);
    }
    // Shows the rewarded ad and closes it again.
    void WatchRewarded() {
        ASSERT_TRUE(Adapter->ShowRewarded("refuel", nullptr));
        Loop.Settle();
        Max.Presenter->Close();
        Loop.Settle();
    }
    // Every unit other than the interstitial one is counted as rewarded: Loads(R) looks for
    // "LoadRewardedAd(rewarded-unit)".
    int Loads(const std::string& unit) {
        return Max.CountCalls((unit == I ? "LoadInterstitial(" : "LoadRewardedAd(") + unit + ")");
    }
};

TEST_F(AppLovinAdsAdapterTest, LoadsOnceTheSdkReportsItsInitialisation) {
    auto& adapter = Make(B, "menu");
    EXPECT_EQ(Loads(I) + Loads(R), 0);
    EXPECT_FALSE(adapter.IsRewardedAdReady());

    // The adapter already exists and has asked for nothing; the SDK's answer alone has to trigger
    // both loads and the banner.
    InitialiseSdk();
    EXPECT_EQ(Loads(I), 1);
    EXPECT_EQ(Loads(R), 1);
    EXPECT_TRUE(Max.Sdk->IsBannerCreated(B));
    EXPECT_FALSE(Max.Sdk->IsBannerVisible(B));  // hidden until a banner is asked for
    EXPECT_EQ(Max.Sdk->BannerPlacement(B), "menu");
    EXPECT_EQ(Max.Sdk->BannerBackgroundColor(B), (MaxColor{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(adapter.IsRewardedAdReady());
    EXPECT_TRUE(adapter.IsInterstitialReady());
}

TEST_F(AppLovinAdsAdapterTest, DisposedBeforeTheSdkIsReadyLoadsNothing) {
    // Disposal must also end the wait for the SDK, or the answer below would start loads for a
    // dead adapter.
    Make().Dispose();
    InitialiseSdk();
    EXPECT_EQ(Loads(I) + Loads(R), 0);
}

TEST_F(AppLovinAdsAdapterTest, RewardedAdRunsFromShowToReloadWithOneAdInFlight) {
    auto& adapter = MakeLoaded();
    Recorder seen(adapter);
    std::vector<std::string> callbacks;
    ASSERT_TRUE(adapter.ShowRewarded(
        "refuel", [&](const NullableString& placement) { callbacks.push_back(*placement); }));
    Loop.Settle();
    // The next ad is loaded meanwhile, yet the one in flight blocks a second show.
    Max.Sdk->LoadRewardedAd(R);
    Loop.Settle();
    ASSERT_TRUE(Max.Sdk->IsRewardedAdReady(R));
    // The SDK has an ad ready, so this refusal can come only from the adapter's own record of the
    // show in progress.
    EXPECT_FALSE(adapter.IsRewardedAdReady());
    EXPECT_FALSE(adapter.ShowRewarded("refuel", nullptr));

    Max.Presenter->Close();
    Loop.Settle();
    // The reward arrives before the hidden event, so a listener may rely on it being granted by
    // the time the ad is gone.
    EXPECT_EQ(seen.Lines, (std::vector<std::string>{"showed Rewarded refuel", "revenue Rewarded",
                                                    "reward refuel", "hidden Rewarded refuel"}));
    EXPECT_EQ(callbacks, std::vector<std::string>{"refuel"});
    EXPECT_TRUE(adapter.IsRewardedAdReady());
}

TEST_F(AppLovinAdsAdapterTest, DisplayFailureDropsTheAdInFlightAndReloads) {
    auto& adapter = MakeLoaded();
    Recorder seen(adapter);
    Max.Sdk->FailNextDisplay(R);
    bool rewarded = false;
    // The show is accepted here because the display failure is reported only when the loop
    // settles.
    ASSERT_TRUE(adapter.ShowRewarded("refuel", [&](const NullableString&) { rewarded = true; }));
    Loop.Settle();
    EXPECT_TRUE(seen.Lines.empty());
    // One load from the start and one straight after the failure; a failed display does not wait
    // for a retry delay.
    EXPECT_EQ(Loads(R), 2);
    EXPECT_TRUE(adapter.IsRewardedAdReady());
    // A late reward for the failed show has no callback to call any more.
    Max.Sdk->OnRewardedAdReceivedRewardEvent.Raise(R, MaxReward{}, nullptr);
    EXPECT_FALSE(rewarded);
}

TEST_F(AppLovinAdsAdapterTest, InterstitialCooldownCountsFromTheLastShow) {
    auto& adapter = MakeLoaded();
    adapter.SetInterstitialCooldown(30);
    Loop.Frame(100.0);
    ASSERT_TRUE(adapter.ShowInterstitial("level_end"));  // the first is never cooling down
    Loop.Settle();
    Max.Presenter->Close();
    Loop.Settle();
    // An ad is ready again, which leaves the cooldown as the only reason for a refusal below.
    ASSERT_TRUE(Max.Sdk->IsInterstitialReady(I));

    struct Case {
        double At;
        bool Allowed;
    };
    for (const Case c : {Case{129.9, false}, Case{130.0, true}}) {
        // Frame takes a step, not a target time, so the distance still missing is computed: the
        // show was at 100 s, hence 129.9 is 29.9 s later and refused, and 130.0 is exactly 30 s
        // later and allowed.
        Loop.Frame(c.At - Loop.World.Time().UnscaledTime());
        EXPECT_EQ(adapter.IsInterstitialReady(), c.Allowed) << c.At;
    }
    EXPECT_TRUE(adapter.ShowInterstitial("level_end"));
}

TEST_F(AppLovinAdsAdapterTest, CooldownOfZeroOrLessNeverRefuses) {
    auto& adapter = MakeLoaded();
    // Zero and negative values both switch the cooldown off, so the next interstitial is ready as
    // soon as the last one has closed and reloaded.
    for (int cooldown : {0, -5}) {
        adapter.SetInterstitialCooldown(cooldown);
        ASSERT_TRUE(adapter.ShowInterstitial("x")) << cooldown;
        Loop.Settle();
        Max.Presenter->Close();
        Loop.Settle();
        EXPECT_TRUE(adapter.IsInterstitialReady()) << cooldown;
    }
}

TEST_F(AppLovinAdsAdapterTest, FailedLoadsRetryAfterGrowingDelaysUntilOneSucceeds) {
    Max.Sdk->SetFill(R, false);
    MakeLoaded();
    // Each reload comes exactly when its delay is over, counted in real time.
    auto expectReloadAfter = [&](double delay, int loadsBefore) {
        // The delay is split to pin its end: for 2.0 s nothing may load after 1.95 s, and the last
        // 0.05 s must bring exactly one load.
        Loop.Frame(delay - 0.05);
        EXPECT_EQ(Loads(R), loadsBefore) << delay;
        Loop.Frame(0.05);
        EXPECT_EQ(Loads(R), loadsBefore + 1) << delay;
        // Settling delivers the next failure, and that failure starts the following, longer delay.
        Loop.Settle();
    };
    int loads = Loads(R);
    ASSERT_EQ(loads, 1);
    Loop.World.Time().SetTimeScale(0.0f);  // game time stopped: retries still run
    // The delay doubles from 2 s up to 64 s and then stays there. The counter passes the loads
    // made so far, 1 for the first step and 7 for the last, so eight have been made when the loop
    // ends.
    for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
        expectReloadAfter(delay, loads++);

    Max.Sdk->SetFill(R, true);
    // The last failure left a reload waiting for 64 s; this step makes it run, now with an ad to
    // deliver.
    Loop.Frame(64.0);
    Loop.Settle();
    ASSERT_TRUE(Adapter->IsRewardedAdReady());
    Max.Sdk->SetFill(R, false);
    WatchRewarded();  // the reload after the close fails
    loads = Loads(R);
    // Back at 2 s instead of 64 s: the successful load has reset the growth of the delay.
    expectReloadAfter(2.0, loads);
}

TEST_F(AppLovinAdsAdapterTest, ANewFailureReplacesTheWaitingReload) {
    Max.Sdk->SetFill(R, false);
    MakeLoaded();
    // The first failure set a reload for 2 s. At 1 s a second failure arrives, and its delay of 4
    // s moves the only reload to 5 s; the steps below stop at 2.5 s and at 5 s.
    Loop.Frame(1.0);
    Max.Sdk->LoadRewardedAd(R);  // fails again while the first reload waits
    Loop.Settle();
    const int loads = Loads(R);
    Loop.Frame(1.5);  // the replaced 2 s reload would be due now
    EXPECT_EQ(Loads(R), loads);
    Loop.Frame(2.5);  // 4 s after the second failure
    EXPECT_EQ(Loads(R), loads + 1);
}

TEST_F(AppLovinAdsAdapterTest, SwitchingRewardedOffCancelsTheReloadAndOnLoadsAtOnce) {
    Max.Sdk->SetFill(R, false);
    auto& adapter = MakeLoaded();
    adapter.SetAdTypeEnabled(AdType::Rewarded, false);
    const int loads = Loads(R);
    // Longer than the largest retry delay of 64 s, so a reload that was still waiting would have
    // shown itself.
    Loop.Frame(100.0);
    EXPECT_EQ(Loads(R), loads);
    EXPECT_FALSE(adapter.IsRewardedAdReady());

    adapter.SetAdTypeEnabled(AdType::Rewarded, true);
    // Counted without a frame or settle in between, so the load is requested inside the call that
    // switches the type on.
    EXPECT_EQ(Loads(R), loads + 1);
    EXPECT_TRUE(adapter.IsAdTypeEnabled(AdType::Rewarded));
}

TEST_F(AppLovinAdsAdapterTest, BannerRequestedBeforeTheSdkIsReadyShowsWhenCreated) {
    auto& adapter = Make(B, "menu");
    // The request is accepted and remembered although no banner exists yet; an empty placement
    // keeps the one given at construction.
    EXPECT_TRUE(adapter.ShowBannerAd(""));
    EXPECT_FALSE(Max.Sdk->IsBannerCreated(B));
    InitialiseSdk();
    EXPECT_TRUE(Max.Sdk->IsBannerVisible(B));
    EXPECT_EQ(Max.Sdk->BannerPlacement(B), "menu");

    struct Step {
        bool Enabled;
        bool Visible;
    };
    // Switching the type off hides the banner, and switching it on brings it back without another
    // show request, so the wish to show it survives in between.
    for (const Step step : {Step{false, false}, Step{true, true}}) {
        adapter.SetAdTypeEnabled(AdType::Banner, step.Enabled);
        EXPECT_EQ(Max.Sdk->IsBannerVisible(B), step.Visible) << step.Enabled;
    }
    EXPECT_TRUE(adapter.ShowBannerAd("shop"));
    EXPECT_EQ(Max.Sdk->BannerPlacement(B), "shop");
}

TEST_F(AppLovinAdsAdapterTest, BannerRefusals) {
    EXPECT_FALSE(MakeLoaded().ShowBannerAd("menu"));  // no banner unit
    // The SDK is already initialised here, so the banner exists and only the disabled type can
    // explain the refusal.
    auto& banner = Make(B);
    banner.SetAdTypeEnabled(AdType::Banner, false);
    EXPECT_FALSE(banner.ShowBannerAd("menu"));
    EXPECT_FALSE(Max.Sdk->IsBannerVisible(B));
}

TEST_F(AppLovinAdsAdapterTest, RevenueReportsBecomeRecordsOrAreDropped) {
    struct Case {
        double Reported;
        std::optional<std::string> Revenue;  // none: no record
        bool Warned;
    };
    // Amounts keep 15 significant digits, so 0.12345678901234567 becomes 0.123456789012346. Zero
    // is a valid record. Anything negative, even minus infinity, is dropped silently, while NaN,
    // plus infinity and the finite but huge 1.0e30 are dropped with a warning.
    const Case cases[] = {
        {0.0, "0", false},
        {0.0125, "0.0125", false},
        {0.1234567890123456789, "0.123456789012346", false},
        {-0.01, std::nullopt, false},
        {-std::numeric_limits<double>::infinity(), std::nullopt, false},
        {std::nan(""), std::nullopt, true},
        {std::numeric_limits<double>::infinity(), std::nullopt, true},
        {1.0e30, std::nullopt, true},
    };
    auto& adapter = MakeLoaded();
    Recorder seen(adapter);
    for (const auto& c : cases) {
        seen.Revenues.clear();
        // A new capture for each case keeps the warning of one amount from counting for the next.
        Platform::LogCapture log;
        MaxAdInfo info{"refuel", "NetworkX", R, c.Reported};
        Max.Sdk->OnRewardedAdRevenuePaidEvent.Raise(R, &info);
        ASSERT_EQ(seen.Revenues.size(), c.Revenue ? 1u : 0u) << c.Reported;
        EXPECT_EQ(!log.Texts(Platform::LogLevel::Warning).empty(), c.Warned) << c.Reported;
        if (c.Revenue) {
            EXPECT_EQ(seen.Revenues[0].Revenue.ToString(), *c.Revenue);
        }
    }
    seen.Revenues.clear();
    // A revenue event without ad details yields no record and must not be dereferenced.
    Max.Sdk->OnRewardedAdRevenuePaidEvent.Raise(R, nullptr);
    EXPECT_TRUE(seen.Revenues.empty());

    MaxAdInfo noPlacement{std::nullopt, "NetworkY", B, 0.5};
    auto& withBanner = Make(B);
    Recorder bannerSeen(withBanner);
    Max.Sdk->OnBannerAdRevenuePaidEvent.Raise(B, &noPlacement);
    ASSERT_EQ(bannerSeen.Revenues.size(), 1u);
    const AdRevenueInfo& record = bannerSeen.Revenues[0];
    EXPECT_EQ(record.Currency, "USD");
    EXPECT_EQ(record.Placement, std::nullopt);  // no fallback to the pending placement
    EXPECT_EQ(record.AdPlatform, "applovin_max_sdk");
    EXPECT_EQ(record.AdSource, "NetworkY");
    EXPECT_EQ(record.AdUnitName, B);
    EXPECT_EQ(record.AdType, AdType::Banner);
}

TEST_F(AppLovinAdsAdapterTest, PlacementFallsBackToTheOneOfTheShow) {
    // The SDK now reports no placement, so the names expected below can come only from what the
    // adapter remembered at the show.
    Max.Sdk->SetEchoPlacement(false);
    auto& adapter = MakeLoaded(B);
    Recorder seen(adapter);
    NullableString rewardedWith;
    adapter.ShowBannerAd("shop");
    ASSERT_TRUE(adapter.ShowRewarded(
        "double_reward", [&](const NullableString& placement) { rewardedWith = placement; }));
    Loop.Settle();
    Max.Sdk->Click(R);
    Max.Sdk->Click(B);
    Loop.Settle();
    Max.Presenter->Close();
    Loop.Settle();
    EXPECT_EQ(rewardedWith, "double_reward");
    // Each ad type falls back to its own placement: the banner click says "shop" even while the
    // rewarded ad with "double_reward" is on screen.
    EXPECT_EQ(seen.Lines,
              (std::vector<std::string>{"showed Rewarded double_reward", "revenue Rewarded",
                                        "clicked Rewarded double_reward", "clicked Banner shop",
                                        "reward double_reward", "hidden Rewarded double_reward"}));
}

TEST_F(AppLovinAdsAdapterTest, CallbacksOfOtherUnitsAreIgnored) {
    auto& adapter = MakeLoaded();
    Recorder seen(adapter);
    ASSERT_TRUE(adapter.ShowRewarded("refuel", nullptr));
    MaxAdInfo info{"other", "N", "other-unit", 1.0};
    Max.Sdk->OnRewardedAdDisplayedEvent.Raise("other-unit", &info);
    // The adapter's own units are used here, but on the wrong event: the interstitial unit on a
    // rewarded event, then the reverse. Each handler has to compare against the unit of its own
    // type.
    Max.Sdk->OnRewardedAdHiddenEvent.Raise(I, &info);
    Max.Sdk->OnInterstitialAdRevenuePaidEvent.Raise(R, &info);
    Max.Sdk->OnRewardedAdLoadFailedEvent.Raise("other-unit", MaxErrorInfo{});
    EXPECT_TRUE(seen.Lines.empty());
    EXPECT_FALSE(adapter.IsRewardedAdReady());  // still in flight
    // The foreign load failure must not arm a retry, so the object that runs retries has not been
    // created.
    EXPECT_FALSE(Engine::World::Current()->FindObject(
        std::string(AppLovinAdsAdapter::AppLovinRetryRunner::ObjectName)));
}

TEST_F(AppLovinAdsAdapterTest, CallbacksFromAnotherThreadRunOnTheMainThread) {
    auto& adapter = MakeLoaded();
    Recorder seen(adapter);
    ASSERT_TRUE(adapter.ShowRewarded("refuel", nullptr));
    Max.Presenter->Close();  // the stand-in queues its callbacks
    Loop.Settle();
    // Drops the lines of the show itself, leaving only what the other thread causes.
    seen.Lines.clear();
    MaxAdInfo info{"refuel", "N", R, 0.0};
    // The join ends the raise before the check, so an empty list means the event was queued, not
    // that the thread was still on its way.
    std::thread([&] { Max.Sdk->OnRewardedAdClickedEvent.Raise(R, &info); }).join();
    EXPECT_TRUE(seen.Lines.empty());
    Loop.Settle();
    EXPECT_EQ(seen.Lines, std::vector<std::string>{"clicked Rewarded refuel"});
}

TEST_F(AppLovinAdsAdapterTest, DisposeRunsOnceAndStopsEverything) {
    // The interstitial load fails, so a reload is waiting at the moment of disposal.
    Max.Sdk->SetFill(I, false);
    auto& adapter = MakeLoaded(B);
    Recorder seen(adapter);
    adapter.ShowBannerAd("menu");
    adapter.Dispose();
    EXPECT_FALSE(Max.Sdk->IsBannerVisible(B));
    EXPECT_TRUE(Max.Sdk->IsBannerCreated(B));  // hidden, not destroyed
    EXPECT_TRUE(Max.Sdk->OnRewardedAdDisplayedEvent.Empty());
    EXPECT_FALSE(adapter.IsRewardedAdReady());
    EXPECT_FALSE(adapter.ShowRewarded("refuel", nullptr));
    EXPECT_FALSE(adapter.ShowBannerAd("menu"));

    // With the call list emptied, the check below covers both the second disposal and the 100 s
    // after it: neither may touch the SDK, not even to hide the banner again.
    Max.Sdk->ClearCalls();
    adapter.Dispose();
    Loop.Frame(100.0);  // the waiting interstitial reload was stopped
    EXPECT_TRUE(Max.Sdk->Calls().empty());
    EXPECT_TRUE(seen.Lines.empty());
}

TEST_F(AppLovinAdsAdapterTest, UncontrollableAdTypeWarns) {
    auto& adapter = MakeLoaded();
    Platform::LogCapture log;
    // An unknown type has no switch, so the call changes nothing beyond the warning and the type
    // reads as disabled either way.
    adapter.SetAdTypeEnabled(AdType::Unknown, false);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{
                  "[Orvina.Integrator] SetAdTypeEnabled: Unknown is not a controllable ad type."});
    EXPECT_FALSE(adapter.IsAdTypeEnabled(AdType::Unknown));

    adapter.DisableAds();
    for (AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner})
        EXPECT_FALSE(adapter.IsAdTypeEnabled(type)) << ToString(type);
}

TEST_F(AppLovinAdsAdapterTest, FromConfigNeedsBothFullScreenUnits) {
    Platform::LogCapture log;
    EXPECT_EQ(AppLovinAdsAdapter::FromConfig(Testing::AppLovinConfig("i", "").get()), nullptr);
    EXPECT_TRUE(log.Contains(
        "[Orvina.Integrator] AppLovin runtime config required fields are missing or empty."));
    {
        // With a null config the factory turns to the runtime asset, and the scope makes sure
        // there is none.
        Testing::AssetScope none(std::nullopt);
        EXPECT_EQ(AppLovinAdsAdapter::FromConfig(nullptr), nullptr);
        EXPECT_TRUE(log.Contains("[Orvina.Integrator] AppLovin runtime config not found."));
    }
    EXPECT_NE(AppLovinAdsAdapter::FromConfig(Testing::AppLovinConfig("i", "r").get()), nullptr);
}

}  // namespace
}  // namespace Orvina::Integrator
