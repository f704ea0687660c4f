#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/applovin/AppLovinMaxStandIn.h"
#include "tests/integrator/integrations/Harness.h"

namespace Sdk {
namespace {

using Orvina::Integrator::MaxAdInfo;
using Orvina::Integrator::MaxErrorInfo;
using Orvina::Integrator::MaxReward;
using Orvina::Integrator::MaxSdkConfiguration;
using Orvina::Integrator::NullableString;

// Writes every callback of the stand-in as one line.
struct Callbacks {
    // The handlers capture this, so the recorder must stay at the address where it was built for
    // as long as the SDK can call them. The names passed in are string literals, so the captured
    // pointers stay valid after the constructor returns.
    explicit Callbacks(AppLovinMaxStandIn& sdk) {
        auto info = [this](const char* name) {
            return [this, name](const std::string& unit, const MaxAdInfo* adInfo) {
                Lines.push_back(std::string(name) + " " + unit);
                // The info is copied only when there is one, and failures add none, so Infos can
                // be shorter than Lines and the two do not match by index.
                if (adInfo)
                    Infos.push_back(*adInfo);
            };
        };
        auto failed = [this](const char* name) {
            return [this, name](const std::string& unit, const MaxErrorInfo&) {
                Lines.push_back(std::string(name) + " " + unit);
            };
        };
        auto displayFailed = [this](const char* name) {
            return [this, name](const std::string& unit, const MaxErrorInfo&, const MaxAdInfo*) {
                Lines.push_back(std::string(name) + " " + unit);
            };
        };
        sdk.OnSdkInitializedEvent.Add([this](const MaxSdkConfiguration& configuration) {
            Lines.push_back("initialized " + configuration.CountryCode);
        });
        // Interstitial and rewarded events write the same labels, so a line tells them apart only
        // by its unit, "i" or "r" in these tests.
        sdk.OnInterstitialLoadedEvent.Add(info("loaded"));
        sdk.OnInterstitialLoadFailedEvent.Add(failed("load failed"));
        sdk.OnInterstitialDisplayedEvent.Add(info("displayed"));
        sdk.OnInterstitialClickedEvent.Add(info("clicked"));
        sdk.OnInterstitialHiddenEvent.Add(info("hidden"));
        sdk.OnInterstitialAdFailedToDisplayEvent.Add(displayFailed("display failed"));
        sdk.OnInterstitialAdRevenuePaidEvent.Add(info("revenue"));
        sdk.OnRewardedAdLoadedEvent.Add(info("loaded"));
        sdk.OnRewardedAdLoadFailedEvent.Add(failed("load failed"));
        sdk.OnRewardedAdDisplayedEvent.Add(info("displayed"));
        sdk.OnRewardedAdClickedEvent.Add(info("clicked"));
        sdk.OnRewardedAdHiddenEvent.Add(info("hidden"));
        sdk.OnRewardedAdFailedToDisplayEvent.Add(displayFailed("display failed"));
        sdk.OnRewardedAdReceivedRewardEvent.Add(
            [this](const std::string& unit, const MaxReward&, const MaxAdInfo*) {
                Lines.push_back("reward " + unit);
            });
        sdk.OnRewardedAdRevenuePaidEvent.Add(info("revenue"));
        sdk.OnBannerAdClickedEvent.Add(info("banner clicked"));
        sdk.OnBannerAdRevenuePaidEvent.Add(info("banner revenue"));
    }
    std::vector<std::string> Lines;
    std::vector<MaxAdInfo> Infos;
};

struct AppLovinMaxStandInTest : ::testing::Test {
    // The order of these members matters: Sdk needs Loop's dispatcher and Seen needs Sdk's events,
    // and destruction runs the other way round.
    Orvina::Integrator::Testing::MainLoop Loop;
    AppLovinMaxStandIn Sdk{Loop.Dispatcher};  // headless: ads stay up for a set time
    Callbacks Seen{Sdk};
};

TEST_F(AppLovinMaxStandInTest, EachLoadGivesOneAnswerOnTheQueue) {
    struct Case {
        bool Fill;
        std::string Answer;
    };
    for (const Case& c : {Case{false, "load failed"}, Case{true, "loaded"}}) {
        Seen.Lines.clear();
        Sdk.SetFill("r", c.Fill);
        Sdk.LoadRewardedAd("r");
        EXPECT_TRUE(Seen.Lines.empty());  // never inside the call
        Loop.Settle();
        EXPECT_EQ(Seen.Lines, std::vector<std::string>{c.Answer + " r"});
        EXPECT_EQ(Sdk.IsRewardedAdReady("r"), c.Fill);
    }
}

TEST_F(AppLovinMaxStandInTest, LoadAndInitialisationDelays) {
    Sdk.SetLoadDelayMs(500);
    Sdk.SetCountryCode("FR");
    Sdk.SetInitializeDelayMs(1000);
    Sdk.InitializeSdk({});
    Sdk.LoadInterstitial("i");
    // The load is due at 0.5 s and the initialisation at 1.0 s. Nothing has come at 0.4 s; the
    // next 0.1 s brings the load and the last 0.5 s the initialisation, so a load does not wait
    // for the SDK to be initialised.
    Loop.Frame(0.4);
    EXPECT_TRUE(Seen.Lines.empty());
    Loop.Frame(0.1);
    Loop.Frame(0.5);
    EXPECT_EQ(Seen.Lines, (std::vector<std::string>{"loaded i", "initialized FR"}));

    Seen.Lines.clear();
    // Without a delay value the initialisation is never answered, not even after an hour of loop
    // time.
    Sdk.SetInitializeDelayMs(std::nullopt);
    Sdk.InitializeSdk({});
    Loop.Frame(3600.0);
    EXPECT_TRUE(Seen.Lines.empty());
}

TEST_F(AppLovinMaxStandInTest, ShowsRunInOrderAndAdsStayUpForTheirTime) {
    struct Case {
        std::string Unit;
        bool Rewarded;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"r", true, {"displayed r", "revenue r", "reward r", "hidden r"}},
        {"i", false, {"displayed i", "revenue i", "hidden i"}},
    };
    for (const auto& c : cases) {
        c.Rewarded ? Sdk.LoadRewardedAd(c.Unit) : Sdk.LoadInterstitial(c.Unit);
        Loop.Settle();
        // Drops the "loaded" line, so that the comparison below sees only what the show produced.
        Seen.Lines.clear();
        c.Rewarded ? Sdk.ShowRewardedAd(c.Unit, "refuel", std::nullopt)
                   : Sdk.ShowInterstitial(c.Unit, "refuel", std::nullopt);
        // Showing uses up the loaded ad within the call, before its callbacks have run.
        EXPECT_FALSE(Sdk.IsRewardedAdReady(c.Unit));
        Loop.Settle();
        EXPECT_TRUE(Sdk.IsAdOnScreen());
        // Stops 0.1 s short of the set duration, when the ad must still be up; the next frame
        // completes it.
        Loop.Frame(TimedAdPresenter::DefaultDurationMs / 1000.0 - 0.1);
        EXPECT_TRUE(Sdk.IsAdOnScreen());
        Loop.Frame(0.1);
        Loop.Settle();
        EXPECT_FALSE(Sdk.IsAdOnScreen());
        EXPECT_EQ(Seen.Lines, c.Lines) << c.Unit;
        EXPECT_EQ(Seen.Infos.back().Placement, "refuel");
    }
}

TEST_F(AppLovinMaxStandInTest, DisplayFailsWhenNotReadyOrWhenTold) {
    // This failure is queued ahead of the load's answer, which is why it comes first in the
    // expected lines.
    Sdk.ShowRewardedAd("r", "refuel", std::nullopt);  // nothing loaded
    Sdk.LoadRewardedAd("r");
    Loop.Settle();
    Sdk.FailNextDisplay("r");
    Sdk.ShowRewardedAd("r", "refuel", std::nullopt);
    Loop.Settle();
    EXPECT_EQ(Seen.Lines,
              (std::vector<std::string>{"display failed r", "loaded r", "display failed r"}));
    // The display that was told to fail has used up the loaded ad as well.
    EXPECT_FALSE(Sdk.IsRewardedAdReady("r"));
}

TEST_F(AppLovinMaxStandInTest, RevenueValuesPassAsGiven) {
    for (double revenue : {0.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        Seen.Infos.clear();
        Sdk.SetRevenue(revenue);
        Sdk.CreateBanner("b", Orvina::Integrator::MaxBannerPosition::BottomCenter);
        Sdk.PayBannerRevenue("b");
        Loop.Settle();
        ASSERT_EQ(Seen.Infos.size(), 1u);
        const double seen = Seen.Infos[0].Revenue;
        // NaN is not equal even to itself, so that case passes through the isnan pair and not the
        // comparison.
        EXPECT_TRUE(seen == revenue || (std::isnan(seen) && std::isnan(revenue))) << revenue;
    }
}

TEST_F(AppLovinMaxStandInTest, LogsEveryCallAndKeepsTheBanner) {
    Sdk.CreateBanner("b", Orvina::Integrator::MaxBannerPosition::BottomCenter);
    Sdk.SetBannerPlacement("b", "menu");
    Sdk.SetBannerBackgroundColor("b", {1.0f, 0.0f, 0.0f, 1.0f});
    Sdk.ShowBanner("b");
    EXPECT_TRUE(Sdk.IsBannerVisible("b"));
    Sdk.HideBanner("b");
    // The result is ignored, since only the log entry counts here: readiness queries are recorded
    // like other calls.
    Sdk.IsInterstitialReady("i");
    Sdk.ShowRewardedAd("r", std::nullopt, std::nullopt);
    EXPECT_EQ(Sdk.Calls(), (std::vector<std::string>{
                               "CreateBanner[BottomCenter](b)", "SetBannerPlacement(b, menu)",
                               "SetBannerBackgroundColor(b)", "ShowBanner(b)", "HideBanner(b)",
                               "IsInterstitialReady(i)", "ShowRewardedAd(r, null)"}));
    EXPECT_FALSE(Sdk.IsBannerVisible("b"));
    EXPECT_EQ(Sdk.BannerPlacement("b"), "menu");
    Loop.Settle();
}

TEST_F(AppLovinMaxStandInTest, KeepsTheMostRecentCallsUnlessAskedForAll) {
    const std::size_t limit = RecentRecords<std::string>::DefaultLimit;
    Sdk.LoadRewardedAd("first");
    // These checks overflow the log, so "first" and the older checks drop out, leaving limit - 1
    // checks and the "last" load.
    for (std::size_t i = 0; i < 10 * limit; ++i)
        Sdk.IsRewardedAdReady("r");
    Sdk.LoadRewardedAd("last");
    auto calls = Sdk.Calls();
    ASSERT_EQ(calls.size(), limit) << "a session of readiness checks does not grow";
    EXPECT_EQ(calls.front(), "IsRewardedAdReady(r)");
    EXPECT_EQ(calls.back(), "LoadRewardedAd(last)");

    // Clearing first makes the final count exactly the 2 * limit checks below, twice what the
    // default log would hold.
    Sdk.ClearCalls();
    Sdk.KeepAllCalls();
    for (std::size_t i = 0; i < 2 * limit; ++i)
        Sdk.IsRewardedAdReady("r");
    EXPECT_EQ(Sdk.Calls().size(), 2 * limit);
}

TEST(AppLovinMaxStandInLifetimeTest, QueuedCallbacksOfAGoneStandInAreDropped) {
    Orvina::Integrator::Testing::MainLoop loop;
    bool called = false;
    {
        AppLovinMaxStandIn sdk(loop.Dispatcher);
        sdk.OnRewardedAdLoadedEvent.Add(
            [&](const std::string&, const MaxAdInfo*) { called = true; });
        sdk.LoadRewardedAd("r");
    }
    loop.Settle();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Sdk
