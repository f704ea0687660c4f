/*
 * Checks the mock ads adapter through its return values, its log lines and the events it raises. A
 * recorder subscribes to the adapter and turns the events into one ordered list of strings, to
 * which a test can add its own entries, so the order of callbacks and events can be compared as a
 * whole. No waiting is needed, since a show raises its events before the call returns.
 */
#include <gtest/gtest.h>

#include "integrator/ads/MockAdsAdapter.h"
#include "platform/Log.h"

namespace Orvina::Integrator {
namespace {

// Records the adapter's events as text, in order.
struct EventRecorder {
    // The listeners keep a pointer to this recorder, so it must stay at the same address, neither
    // copied nor moved, for as long as the adapter may raise events.
    explicit EventRecorder(IAdsAdapter& adapter) {
        adapter.OnAdShowed().Add([this](AdType t, const NullableString& p) {
            // A missing placement becomes empty text, which leaves a trailing space, as in "showed
            // Rewarded ".
            Seen.push_back("showed " + ToString(t) + " " + TextOrEmpty(p));
        });
        adapter.OnAdHidden().Add([this](AdType t, const NullableString& p) {
            Seen.push_back("hidden " + ToString(t) + " " + TextOrEmpty(p));
        });
        adapter.OnAdClicked().Add([this](AdType t, const NullableString& p) {
            Seen.push_back("clicked " + ToString(t) + " " + TextOrEmpty(p));
        });
        adapter.OnRewardReceived().Add(
            [this](const NullableString& p) { Seen.push_back("reward " + TextOrEmpty(p)); });
        // The currency is not written, so the expected text holds only the amount, platform,
        // source and unit name.
        adapter.OnAdRevenuePaid().Add([this](const AdRevenueInfo& info) {
            Seen.push_back("revenue " + info.Revenue.ToString() + " " + info.AdPlatform + " " +
                           info.AdSource + " " + info.AdUnitName);
        });
    }
    std::vector<std::string> Seen;
};

// For a rewarded ad the order is showed, the caller's callback, the reward event, then hidden. A
// banner raises only showed, as it stays on screen.
TEST(MockAdsAdapterTest, ShowsRunToTheirEndInsideTheCall) {
    Platform::LogCapture capture;
    MockAdsAdapter adapter(false);
    EventRecorder recorder(adapter);
    EXPECT_TRUE(adapter.ShowRewarded("refuel", [&](const NullableString& p) {
        // Written to the recorder's own list so that the callback's place among the events can be
        // seen.
        recorder.Seen.push_back("callback " + TextOrEmpty(p));
    }));
    // Both arguments may be absent: without a callback the reward event is still raised, with an
    // empty placement.
    EXPECT_TRUE(adapter.ShowRewarded(std::nullopt, nullptr));
    EXPECT_TRUE(adapter.ShowInterstitial("i"));
    EXPECT_TRUE(adapter.ShowInterstitial("i"));  // no cooldown
    adapter.SetInterstitialCooldown(60);
    EXPECT_TRUE(adapter.ShowBannerAd("b"));

    EXPECT_EQ(recorder.Seen,
              (std::vector<std::string>{
                  "showed Rewarded refuel", "callback refuel", "reward refuel",
                  "hidden Rewarded refuel", "showed Rewarded ", "reward ", "hidden Rewarded ",
                  "showed Interstitial i", "hidden Interstitial i", "showed Interstitial i",
                  "hidden Interstitial i", "showed Banner b"}));
    EXPECT_EQ(
        capture.Texts(Platform::LogLevel::Info),
        (std::vector<std::string>{"[MockAds] ShowRewarded: refuel",
                                  "[MockAds] ShowRewarded: ", "[MockAds] ShowInterstitial: i",
                                  "[MockAds] ShowInterstitial: i", "[MockAds] ShowBannerAd: b"}));
    EXPECT_TRUE(capture.Texts(Platform::LogLevel::Warning).empty());
}

// A skipped show returns false, writes a log line, raises no event and leaves the reward callback
// uncalled, so a game cannot grant a reward for an ad that did not run.
TEST(MockAdsAdapterTest, DisabledKindsAreSkipped) {
    MockAdsAdapter adapter(false);
    EventRecorder recorder(adapter);
    Platform::LogCapture capture;
    // Goes through the switch of each kind in turn, which is why three SetAdTypeEnabled lines come
    // before the skipped shows in the log.
    adapter.DisableAds();
    EXPECT_FALSE(adapter.IsRewardedAdReady());
    EXPECT_FALSE(adapter.IsInterstitialReady());
    bool called = false;
    EXPECT_FALSE(adapter.ShowRewarded("r", [&](const NullableString&) { called = true; }));
    EXPECT_FALSE(adapter.ShowInterstitial("i"));
    EXPECT_FALSE(adapter.ShowBannerAd(std::nullopt));
    EXPECT_FALSE(called);
    EXPECT_TRUE(recorder.Seen.empty());
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{
                  "[MockAds] SetAdTypeEnabled: Interstitial = False",
                  "[MockAds] SetAdTypeEnabled: Rewarded = False",
                  "[MockAds] SetAdTypeEnabled: Banner = False",
                  "[MockAds] ShowRewarded skipped, rewarded ads are disabled: r",
                  "[MockAds] ShowInterstitial skipped, interstitial ads are disabled: i",
                  "[MockAds] ShowBannerAd skipped, banner ads are disabled: "}));
}

TEST(MockAdsAdapterTest, SwitchesAndSimulations) {
    MockAdsAdapter adapter(false);
    EventRecorder recorder(adapter);
    Platform::LogCapture capture;
    // Banners are on from the start, yet the call is still logged: the line is written whether or
    // not the value changes.
    adapter.SetAdTypeEnabled(AdType::Banner, true);
    // Unknown has no switch, so the call gives a warning in place of the info line, and the kind
    // goes on reading as disabled.
    adapter.SetAdTypeEnabled(AdType::Unknown, false);
    EXPECT_FALSE(adapter.IsAdTypeEnabled(AdType::Unknown));
    EXPECT_TRUE(adapter.IsAdTypeEnabled(AdType::Banner));
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{"[MockAds] SetAdTypeEnabled: Banner = True"}));
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "[MockAds] SetAdTypeEnabled: Unknown is not a controllable ad type."}));

    // The simulations raise their event directly; no ad has to be shown first.
    adapter.SimulateAdClick(AdType::Interstitial, "p");
    // The amount is parsed from text as a decimal, so 0.25 comes back exactly as written. Parse
    // can yield no value, hence the dereference of a literal known to be valid.
    adapter.SimulateAdRevenue(*Decimal::Parse("0.25"), "EUR", AdType::Rewarded, "p");
    EXPECT_EQ(recorder.Seen, (std::vector<std::string>{"clicked Interstitial p",
                                                       "revenue 0.25 mock mock mock_unit"}));
}

TEST(MockAdsAdapterTest, ReleaseBuildWarnsOncePerConstruction) {
    // The warning is written by the constructor, so the capture has to exist before the adapters
    // do.
    Platform::LogCapture capture;
    MockAdsAdapter first(true);
    MockAdsAdapter second(true);
    MockAdsAdapter development(false);
    // Two adapters built with true give two copies of the text, so the warning is not limited to
    // one per process; the one built with false adds none.
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>(
                  2,
                  "[MockAds] Тестовая реклама в релизной сборке: показы имитируются, награда "
                  "выдаётся, дохода нет. Проверьте ключи в окне настроек."));
}

}  // namespace
}  // namespace Orvina::Integrator
