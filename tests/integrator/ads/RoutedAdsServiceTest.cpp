/*
 * Drives RoutedAdsService from both sides: a test calls its show and switch methods, raises events
 * on a fake network adapter where needed, and compares what reached the adapter, the caller's
 * handlers and the analytics recorder. RoutedFixture wires those parts together, and
 * DeferredAdapter or ToggleAdapter decides which optional interfaces the service finds.
 * MockAdsAdapter raises its events inside the show call, while DeferredAdapter stays silent until
 * the test raises them, so the expected event order differs between the two. The closing tests
 * cover the helpers that accept a null service or config, and the rule for forwarding banner
 * revenue.
 */
#include <gtest/gtest.h>

#include "integrator/ads/AdRevenueForwarding.h"
#include "integrator/ads/AdsServiceExtensions.h"
#include "integrator/ads/MockAdsAdapter.h"
#include "integrator/ads/RoutedAdsService.h"
#include "integrator/analytics/CompositeAnalyticsService.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"
#include "platform/Log.h"
#include "tests/integrator/Fakes.h"

namespace Orvina::Integrator {
namespace {

// An adapter that accepts shows and reports the ad later, as a network adapter does. It
// has no per-kind switches.
class DeferredAdapter : public IAdsAdapter, public IDisposable {
public:
    // The accessor wraps the member event itself, so handlers the service adds here are the ones a
    // test fires through Network->Showed.Raise.
    AdEventAccessor OnAdShowed() override { return AdEventAccessor(Showed); }
    AdEventAccessor OnAdHidden() override { return AdEventAccessor(Hidden); }
    AdEventAccessor OnAdClicked() override { return AdEventAccessor(Clicked); }
    RewardedAdReceivedAccessor OnRewardReceived() override {
        return RewardedAdReceivedAccessor(Reward);
    }
    AdRevenuePaidAccessor OnAdRevenuePaid() override { return AdRevenuePaidAccessor(Revenue); }
    bool IsRewardedAdReady() const override { return Ready; }
    // Notes whether a callback came with the call but does not run it. No event is raised here
    // either, so a test has to raise Showed, Reward and Hidden itself after the show is accepted.
    bool ShowRewarded(const NullableString& placement,
                      RewardedAdReceivedHandler callback) override {
        Calls.push_back("ShowRewarded " + TextOrEmpty(placement));
        ReceivedCallback = static_cast<bool>(callback);
        return Accept;
    }
    // The placement is left out of the log entry, so expected Calls hold plain "ShowInterstitial",
    // unlike "ShowRewarded a".
    bool ShowInterstitial(const NullableString&) override {
        Calls.push_back("ShowInterstitial");
        return Accept;
    }
    bool ShowBannerAd(const NullableString&) override {
        Calls.push_back("ShowBannerAd");
        return Accept;
    }
    void SetInterstitialCooldown(int seconds) override {
        Calls.push_back("Cooldown " + std::to_string(seconds));
    }
    void DisableAds() override { Calls.push_back("DisableAds"); }
    // Keeps no disposed state, so two Dispose calls leave two entries and a test can count them.
    void Dispose() override { Calls.push_back("Dispose"); }

    bool Ready = true;
    bool Accept = true;
    // Overwritten by each ShowRewarded call, so it describes the latest one.
    bool ReceivedCallback = false;
    std::vector<std::string> Calls;
    AdShownEvent Showed;
    AdHiddenEvent Hidden;
    AdClickedEvent Clicked;
    RewardedAdReceivedEvent Reward;
    AdRevenuePaidEvent Revenue;
};

// The same adapter with switches and interstitial readiness of its own.
class ToggleAdapter final : public DeferredAdapter,
                            public IAdTypeToggle,
                            public IInterstitialAvailability {
public:
    // Records the switch without storing it. IsAdTypeEnabled below answers true whatever was set,
    // so a false from the service must come from its own checks.
    void SetAdTypeEnabled(AdType adType, bool enabled) override {
        Calls.push_back("Set " + ToString(adType) + (enabled ? " on" : " off"));
    }
    bool IsAdTypeEnabled(AdType) const override { return true; }
    bool IsInterstitialReady() const override { return InterstitialReady; }
    // Starts false, the opposite of the service's answer for an adapter without this interface, so
    // a test can tell whether the adapter was asked.
    bool InterstitialReady = false;
};

// Flattens an event to its name followed by " key=value" pairs in parameter order, for example
// "video_ads_started ad_type=Rewarded placement=refuel". A changed parameter order therefore fails
// the comparisons too.
std::string Describe(const Testing::SeenEvent& event) {
    std::string text = event.Name;
    for (const auto& [key, value] : event.Parameters)
        text += " " + key + "=" + FormatInvariant(value, "null");
    return text;
}

// Adapter must be default-constructible. Member order matters: Service is built from Network and
// Analytics, and Analytics from Recorder, so they have to be declared in this sequence.
template <class Adapter>
struct RoutedFixture {
    std::shared_ptr<Adapter> Network = std::make_shared<Adapter>();
    std::shared_ptr<Testing::RecordingAdapter> Recorder =
        std::make_shared<Testing::RecordingAdapter>("Recorder");
    // The recorder sits in both lists, yet the composite visits a shared adapter once per call, so
    // Events() shows no doubles.
    std::shared_ptr<CompositeAnalyticsService> Analytics =
        std::make_shared<CompositeAnalyticsService>(
            std::make_shared<BusinessAdapterList>(BusinessAdapterList{Recorder}),
            std::make_shared<ProgressAdapterList>(ProgressAdapterList{Recorder}));
    RoutedAdsService Service{Network, Analytics};
    std::vector<std::string> Rewards;

    // The handler captures this and appends to Rewards, so the fixture must stay in place while
    // the service may still call it. Tag "first" with placement "refuel" gives "first refuel".
    RewardedAdReceivedHandler RewardTo(const std::string& tag) {
        return
            [this, tag](const NullableString& p) { Rewards.push_back(tag + " " + TextOrEmpty(p)); };
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& event : Recorder->Log().Events)
            out.push_back(Describe(event));
        return out;
    }
};

// The mock shows, rewards and hides before ShowRewarded returns, so the whole sequence can be
// checked without raising anything by hand.
TEST(RoutedAdsServiceTest, RewardedThroughTheMockInOrder) {
    RoutedFixture<MockAdsAdapter> f;
    std::vector<std::string> order;
    f.Service.OnAdShowed().Add(
        [&](AdType, const NullableString&) { order.push_back("OnAdShowed"); });
    f.Service.OnRewardReceived().Add([&](const NullableString&) { order.push_back("OnReward"); });
    f.Service.OnAdHidden().Add(
        [&](AdType, const NullableString&) { order.push_back("OnAdHidden"); });
    EXPECT_TRUE(f.Service.ShowRewarded(
        "refuel", [&](const NullableString& p) { order.push_back("callback " + TextOrEmpty(p)); }));
    // The caller's own callback runs ahead of the OnRewardReceived listeners.
    EXPECT_EQ(order, (std::vector<std::string>{"OnAdShowed", "callback refuel", "OnReward",
                                               "OnAdHidden"}));
    // The "success" event comes last because the service learns that the show was accepted when
    // the adapter call returns, after the mock has already raised the other events.
    EXPECT_EQ(f.Events(),
              (std::vector<std::string>{
                  "video_ads_started ad_type=Rewarded placement=refuel",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=watched",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=closed",
                  "video_ads_available ad_type=Rewarded placement=refuel result=success"}));
}

// The service keeps the callback to itself and hands the adapter an empty one. The reward then
// arrives through the adapter's event, which keeps an adapter that supports both paths from
// rewarding twice.
TEST(RoutedAdsServiceTest, AdapterNeverGetsTheCallerCallback) {
    RoutedFixture<DeferredAdapter> f;
    EXPECT_TRUE(f.Service.ShowRewarded("refuel", f.RewardTo("first")));
    EXPECT_FALSE(f.Network->ReceivedCallback);
    f.Network->Showed.Raise(AdType::Rewarded, "refuel");
    f.Network->Reward.Raise("refuel");
    f.Network->Hidden.Raise(AdType::Rewarded, "refuel");
    EXPECT_EQ(f.Rewards, (std::vector<std::string>{"first refuel"}));
    // With a deferred adapter "success" leads, since the show returns before any ad event is
    // raised.
    EXPECT_EQ(f.Events(),
              (std::vector<std::string>{
                  "video_ads_available ad_type=Rewarded placement=refuel result=success",
                  "video_ads_started ad_type=Rewarded placement=refuel",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=watched",
                  "video_ads_watch ad_type=Rewarded placement=refuel result=closed"}));
}

// A reward can arrive during the adapter call, so the new callback has to be pending before the
// call. If the show is refused, the earlier callback must come back, or the ad accepted for "a"
// would lose its reward.
TEST(RoutedAdsServiceTest, RefusedShowRestoresThePendingCallback) {
    RoutedFixture<DeferredAdapter> f;
    ASSERT_TRUE(f.Service.ShowRewarded("a", f.RewardTo("first")));
    f.Network->Accept = false;
    EXPECT_FALSE(f.Service.ShowRewarded("b", f.RewardTo("second")));
    // "b" is turned down by the adapter and "c" by the service's own switch, which is why "c" is
    // missing from Calls.
    f.Service.SetAdTypeEnabled(AdType::Rewarded, false);
    EXPECT_FALSE(f.Service.ShowRewarded("c", f.RewardTo("third")));
    EXPECT_EQ(f.Network->Calls, (std::vector<std::string>{"ShowRewarded a", "ShowRewarded b"}));

    f.Network->Reward.Raise("a");
    // Taken by the reward: a second reward finds no callback but is still reported.
    f.Network->Reward.Raise("late");
    EXPECT_EQ(f.Rewards, (std::vector<std::string>{"first a"}));
    // Index 0 is the success for "a", 1 and 2 are the two refusals, 3 is the reward for "a" and 4
    // the late one.
    const auto events = f.Events();
    EXPECT_EQ(events[1], "video_ads_available ad_type=Rewarded placement=b result=not_available");
    EXPECT_EQ(events[2], "video_ads_available ad_type=Rewarded placement=c result=not_available");
    EXPECT_EQ(events.back(), "video_ads_watch ad_type=Rewarded placement=late result=watched");
}

// An ad kind counts as ready when its switch is on and the adapter does not say otherwise. The
// plain adapter has no IInterstitialAvailability, so there the switch alone decides for
// interstitials.
TEST(RoutedAdsServiceTest, ReadinessFollowsSwitchesAndAdapter) {
    RoutedFixture<DeferredAdapter> plain;
    EXPECT_TRUE(plain.Service.IsRewardedAdReady());
    EXPECT_TRUE(plain.Service.IsInterstitialReady());  // no readiness of its own
    plain.Network->Ready = false;
    EXPECT_FALSE(plain.Service.IsRewardedAvailable("refuel"));
    plain.Service.SetAdTypeEnabled(AdType::Interstitial, false);
    EXPECT_FALSE(plain.Service.IsInterstitialReady());

    RoutedFixture<ToggleAdapter> toggled;
    EXPECT_FALSE(toggled.Service.IsInterstitialReady());
    toggled.Network->InterstitialReady = true;
    EXPECT_TRUE(toggled.Service.IsInterstitialReady());
}

// A switched-off kind is refused before the adapter is asked, but the refusal is still reported as
// not_available.
TEST(RoutedAdsServiceTest, SwitchedOffKindsDoNotReachTheAdapter) {
    RoutedFixture<DeferredAdapter> f;
    f.Service.SetAdTypeEnabled(AdType::Interstitial, false);
    EXPECT_FALSE(f.Service.ShowInterstitial("i"));
    EXPECT_TRUE(f.Service.ShowBannerAd("b"));
    // The cooldown is passed on even while interstitials are switched off.
    f.Service.SetInterstitialCooldown(30);
    EXPECT_EQ(f.Network->Calls, (std::vector<std::string>{"ShowBannerAd", "Cooldown 30"}));
    EXPECT_EQ(f.Events(),
              (std::vector<std::string>{
                  "video_ads_available ad_type=Interstitial placement=i result=not_available",
                  "video_ads_available ad_type=Banner placement=b result=success"}));
}

// Without IAdTypeToggle the service turns off its own three switches and calls the adapter's
// DisableAds once. It cannot take down a visible banner, hence the warning.
TEST(RoutedAdsServiceTest, DisableAdsWithoutAdapterSwitches) {
    Platform::LogCapture capture;
    RoutedFixture<DeferredAdapter> f;
    f.Service.DisableAds();
    for (AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner})
        EXPECT_FALSE(f.Service.IsAdTypeEnabled(type));
    EXPECT_EQ(f.Network->Calls, (std::vector<std::string>{"DisableAds"}));
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Orvina.Integrator] Ads adapter does not implement IAdTypeToggle: new banner "
                  "requests are blocked, but a banner already on screen stays there."}));
}

// With IAdTypeToggle each kind is switched off on the adapter in a fixed order. DisableAds is not
// called and nothing is warned about.
TEST(RoutedAdsServiceTest, DisableAdsWithAdapterSwitches) {
    Platform::LogCapture capture;
    RoutedFixture<ToggleAdapter> f;
    f.Service.DisableAds();
    EXPECT_EQ(f.Network->Calls, (std::vector<std::string>{"Set Interstitial off",
                                                          "Set Rewarded off", "Set Banner off"}));
    EXPECT_TRUE(capture.Texts(Platform::LogLevel::Warning).empty());
}

// Unknown has no switch: the request stops at the service with a warning, and the kind still reads
// as disabled although the adapter would answer true.
TEST(RoutedAdsServiceTest, UncontrollableKindIsRefused) {
    Platform::LogCapture capture;
    RoutedFixture<ToggleAdapter> f;
    f.Service.SetAdTypeEnabled(AdType::Unknown, true);
    EXPECT_FALSE(f.Service.IsAdTypeEnabled(AdType::Unknown));
    EXPECT_TRUE(f.Network->Calls.empty());
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Orvina.Integrator] SetAdTypeEnabled: Unknown is not a controllable ad type."}));
}

TEST(RoutedAdsServiceTest, RelaysClicksAndRevenue) {
    RoutedFixture<DeferredAdapter> f;
    // Pointers are stored so that the checks compare identity: the listener and the recorder must
    // both receive the very object that was raised, not a copy.
    std::vector<const AdRevenueInfo*> paid;
    f.Service.OnAdRevenuePaid().Add([&](const AdRevenueInfo& info) { paid.push_back(&info); });
    int clicks = 0;
    f.Service.OnAdClicked().Add([&](AdType, const NullableString&) { ++clicks; });
    const AdRevenueInfo info(*Decimal::Parse("1.5"), "USD", "p", "x", "y", "z", AdType::Banner);
    f.Network->Clicked.Raise(AdType::Interstitial, "p");
    f.Network->Revenue.Raise(info);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(paid, (std::vector<const AdRevenueInfo*>{&info}));
    EXPECT_EQ(f.Recorder->Revenues, (std::vector<const AdRevenueInfo*>{&info}));
    // Revenue travels through SendAdRevenue, so the click is the one event recorded here.
    EXPECT_EQ(f.Events(), (std::vector<std::string>{
                              "video_ads_watch ad_type=Interstitial placement=p result=clicked"}));
}

// Dispose can be repeated: the relays are gone from the adapter's events afterwards, and the call
// is passed to the adapter both times.
TEST(RoutedAdsServiceTest, DisposeRemovesRelaysAndDisposesTheAdapterEachTime) {
    RoutedFixture<DeferredAdapter> f;
    f.Service.Dispose();
    f.Service.Dispose();
    EXPECT_TRUE(f.Network->Showed.Empty());
    EXPECT_TRUE(f.Network->Revenue.Empty());
    EXPECT_EQ(f.Network->Calls, (std::vector<std::string>{"Dispose", "Dispose"}));
}

TEST(RoutedAdsServiceTest, DestroyedServiceLeavesNoRelayBehind) {
    // The test holds its own reference, so the adapter outlives the service and its events can be
    // inspected and raised afterwards.
    auto network = std::make_shared<DeferredAdapter>();
    { RoutedAdsService service(network, nullptr); }
    EXPECT_TRUE(network->Showed.Empty());
    network->Reward.Raise("after");  // would reach a destroyed service otherwise
}

// A null analytics service is allowed: the show succeeds and the callback has run by the time the
// call returns.
TEST(RoutedAdsServiceTest, WorksWithoutAnalytics) {
    RoutedAdsService service(std::make_shared<MockAdsAdapter>(false), nullptr);
    bool rewarded = false;
    EXPECT_TRUE(service.ShowRewarded("r", [&](const NullableString&) { rewarded = true; }));
    EXPECT_TRUE(rewarded);
}

// The helpers take a pointer that may be null and answer false for it; with a real service they
// pass on its answer.
TEST(AdsServiceExtensionsTest, MissingServiceIsNeverReady) {
    EXPECT_FALSE(AdsServiceExtensions::IsRewardedAvailable(nullptr, "refuel"));
    EXPECT_FALSE(AdsServiceExtensions::IsInterstitialReady(nullptr));
    RoutedAdsService service(std::make_shared<MockAdsAdapter>(false), nullptr);
    EXPECT_TRUE(AdsServiceExtensions::IsRewardedAvailable(&service, "refuel"));
    EXPECT_TRUE(AdsServiceExtensions::IsInterstitialReady(&service));
}

// With the switch on, all four kinds pass. With it off, Banner gives false while Unknown,
// Interstitial and Rewarded still give true.
TEST(AdRevenueForwardingTest, OnlyBannerWithSwitchOffIsHeldBack) {
    for (AdType type : {AdType::Unknown, AdType::Interstitial, AdType::Rewarded, AdType::Banner}) {
        EXPECT_TRUE(AdRevenueForwarding::ShouldForward(type, true));
        EXPECT_EQ(AdRevenueForwarding::ShouldForward(type, false), type != AdType::Banner);
    }
    // A null config and an empty JSON object both mean that banner revenue is sent; it has to be
    // turned off explicitly.
    EXPECT_TRUE(AdRevenueForwarding::SendsBannerAdRevenue(nullptr));
    auto config = OrvinaIntegratorRuntimeConfig::FromJson("{}");
    EXPECT_TRUE(AdRevenueForwarding::SendsBannerAdRevenue(config.get()));
    config->AppLovin().SetSendBannerAdRevenueToAdjustAndFirebase(false);
    EXPECT_FALSE(AdRevenueForwarding::SendsBannerAdRevenue(config.get()));
}

}  // namespace
}  // namespace Orvina::Integrator
