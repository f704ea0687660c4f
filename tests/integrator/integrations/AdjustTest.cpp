#include <gtest/gtest.h>

#include <chrono>

#include "integrator/integrations/adjust/AdjustActivator.h"
#include "integrator/integrations/adjust/AdjustAttributionProvider.h"
#include "integrator/integrations/adjust/AdjustBusinessAnalyticsAdapter.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "sdk/adjust/AdjustStandIn.h"
#include "tests/integrator/integrations/Harness.h"

namespace Orvina::Integrator {
namespace {

using namespace std::chrono_literals;
using Status = AttributionProviderStatus;
using Sdk::AdjustAnswer;

const std::string Token = "secret-app-token";

// The Adjust stand-in installed as the process's SDK, with the activation state reset on
// both ends, over a main-thread queue on a manual clock.
struct AdjustFixture : ::testing::Test {
    AdjustFixture() : Previous(AdjustSdk::Use(Adjust)) { AdjustActivator::ResetForTests(); }
    // Clears the activation before the earlier SDK goes back in, so no later test sees this one as
    // activated.
    ~AdjustFixture() override {
        AdjustActivator::ResetForTests();
        AdjustSdk::Use(Previous);
    }

    std::shared_ptr<OrvinaIntegratorRuntimeConfig> Config(const std::string& appToken,
                                                          bool sandbox = false) {
        auto config = std::make_shared<OrvinaIntegratorRuntimeConfig>();
        config->Adjust().SetAppToken(appToken);
        config->Adjust().SetSandbox(sandbox);
        return config;
    }
    void Activate() {
        // The temporary config lives until the end of this full expression, so the raw pointer is
        // good only during the call.
        ASSERT_TRUE(AdjustActivator::ActivateFromConfig(Provider, Config(Token).get()));
    }
    // Runs the main thread, 10 ms of clock per turn, until the task is done.
    template <class T>
    T Await(const Platform::Task<T>& task, int turns = 100) {
        // The bound keeps a task that never ends from hanging the test. The default of 100 turns
        // covers 1000 ms of clock, so a 200 ms timeout is reached after about 20 turns. The clock
        // moves before the drain, so work that has just come due can run in the same turn.
        for (int i = 0; i < turns && !task.IsCompleted(); ++i) {
            Clock.AdvanceMs(10);
            Dispatcher.Drain();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    static std::string AdIdOf(const AttributionEvent& event) {
        // Find is dereferenced without a check, so the event must carry an adId, even an empty
        // one.
        return FormatInvariant(*event.Parameters().Find("adId"), "null");
    }

    // The order of these members matters. The dispatcher is built on the clock and the scope on
    // the dispatcher, and destruction runs the other way, so neither outlives what it refers to.
    Platform::ManualClock Clock;
    Platform::MainThreadDispatcher Dispatcher{Clock};
    Platform::MainThreadDispatcher::Scope Scope{Dispatcher};
    std::shared_ptr<Sdk::AdjustStandIn> Adjust = std::make_shared<Sdk::AdjustStandIn>();
    std::shared_ptr<AdjustSdk> Previous;
    std::shared_ptr<AdjustAttributionProvider> Provider =
        std::make_shared<AdjustAttributionProvider>();
    Platform::LogCapture Log;
};

using AdjustActivatorTest = AdjustFixture;

TEST_F(AdjustActivatorTest, RefusesWithoutAssetOrAppToken) {
    {
        // With a null config the activator looks for the project's asset, which this scope takes
        // away. The braces end the scope before the next checks.
        Testing::AssetScope none(std::nullopt);
        EXPECT_FALSE(AdjustActivator::ActivateFromConfig(Provider, nullptr));
    }
    // A token of blanks counts as missing, just like an empty one.
    EXPECT_FALSE(AdjustActivator::ActivateFromConfig(Provider, Config(" \t").get()));
    // Built directly, the activator checks the token itself and logs a message of its own, without
    // the words "runtime config".
    AdjustActivator(" ", false, nullptr).Activate();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error),
              (std::vector<std::string>{
                  "[Orvina.Integrator] Adjust runtime config not found. Create "
                  "Assets/Resources/OrvinaIntegratorRuntimeConfig.asset.",
                  "[Orvina.Integrator] Adjust runtime config App Token is missing or empty.",
                  "[Orvina.Integrator] Adjust App Token is missing or empty."}));
    // The refusals come before the SDK is touched.
    EXPECT_EQ(Adjust->StartCount(), 0);
    EXPECT_FALSE(AdjustActivator::IsActivated());
}

TEST_F(AdjustActivatorTest, SandboxSwitchPicksEnvironmentAndLogLevel) {
    struct Case {
        bool Sandbox;
        AdjustEnvironment Environment;
        AdjustLogLevel LogLevel;
    };
    for (const Case c : {Case{true, AdjustEnvironment::Sandbox, AdjustLogLevel::Verbose},
                         Case{false, AdjustEnvironment::Production, AdjustLogLevel::Error}}) {
        // The SDK is started once per activation, so without a reset the second case would still
        // see the config of the first.
        AdjustActivator::ResetForTests();
        EXPECT_TRUE(AdjustActivator::ActivateFromConfig(nullptr, Config(Token, c.Sandbox).get()));
        auto config = Adjust->StartedConfig();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->AppToken, Token);
        EXPECT_EQ(config->Environment, c.Environment) << c.Sandbox;
        EXPECT_EQ(config->LogLevel, c.LogLevel) << c.Sandbox;
        EXPECT_FALSE(config->AttributionChangedDelegate);  // no provider given
    }
}

TEST_F(AdjustActivatorTest, StartsOnceAndWarnsOnlyWhenALateProviderIsPassed) {
    Activate();
    EXPECT_TRUE(Adjust->StartedConfig()->AttributionChangedDelegate);
    struct Case {
        bool WithProvider;
        bool Warned;
    };
    // Activating again succeeds either way. A provider passed now comes too late, since it has to
    // be attached before the SDK starts, and that earns the warning; without a provider nothing is
    // lost and nothing is logged.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // Drops the lines of the earlier round, so the count below covers this call only.
        Log.Clear();
        EXPECT_TRUE(AdjustActivator::ActivateFromConfig(c.WithProvider ? Provider : nullptr,
                                                        Config(Token).get()));
        EXPECT_EQ(Log.Contains("[Orvina.Integrator] Adjust SDK is already activated. Attribution "
                               "provider must be attached before Adjust.InitSdk."),
                  c.Warned);
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning).size(), c.Warned ? 1u : 0u);
    }
    // Three activations, one start.
    EXPECT_EQ(Adjust->StartCount(), 1);
}

TEST_F(AdjustActivatorTest, TheAppTokenIsNeverLogged) {
    Activate();
    // The second call adds the warning about a late provider, so that line is searched too.
    AdjustActivator::ActivateFromConfig(Provider, Config(Token).get());
    for (const auto& line : Log.Lines())
        EXPECT_EQ(line.Text.find(Token), std::string::npos) << line.Text;
}

using AdjustAttributionProviderTest = AdjustFixture;

// Carries no adid: the provider gets that from a separate read of the SDK.
AdjustAttribution Organic() {
    return {"tok", "Organic", "Organic", "spring", "group", "banner-a", "click"};
}

TEST_F(AdjustAttributionProviderTest, EveryOutcomeOfARequest) {
    struct Case {
        const char* Name;
        bool Activated;
        std::optional<AdjustAttribution> Attribution;
        AdjustAnswer AttributionAnswer;
        std::chrono::milliseconds Timeout;
        Status Expected;
        std::string Message;
    };
    const Case cases[] = {
        {"not activated", false, Organic(), AdjustAnswer::Now, 1000ms, Status::Unavailable,
         "Adjust SDK is not activated."},
        {"read never answers", true, Organic(), AdjustAnswer::Never, 200ms, Status::Timeout,
         "Adjust attribution request timed out."},
        {"read throws", true, Organic(), AdjustAnswer::Fail, 200ms, Status::Unavailable,
         "Adjust attribution request failed."},
        {"no attribution", true, std::nullopt, AdjustAnswer::Now, 200ms, Status::NoData,
         "Adjust returned no attribution data."},
        {"answered now", true, Organic(), AdjustAnswer::Now, 200ms, Status::Success, ""},
        {"no time limit", true, Organic(), AdjustAnswer::Now,
         AdjustAttributionProvider::InfiniteTimeout, Status::Success, ""},
        // A zero timeout races against a delay that is already over.
        {"zero timeout, answered", true, Organic(), AdjustAnswer::Now, 0ms, Status::Success, ""},
        {"zero timeout, unanswered", true, Organic(), AdjustAnswer::Never, 0ms, Status::Timeout,
         "Adjust attribution request timed out."},
    };
    for (const auto& c : cases) {
        // Activation would otherwise carry over from the case before and spoil the one that needs
        // it off.
        AdjustActivator::ResetForTests();
        if (c.Activated)
            Activate();
        Adjust->SetAttribution(c.Attribution);
        Adjust->SetAttributionAnswer(c.AttributionAnswer);
        // A new provider for each case, because a stored attribution would be answered without
        // asking the SDK. The one passed to Activate is the fixture's, so this one gets its data
        // only from the request.
        AdjustAttributionProvider provider;
        const auto result = Await(provider.GetAttributionAsync(c.Timeout, {}));
        EXPECT_EQ(result.Status, c.Expected) << c.Name;
        EXPECT_EQ(result.Message, c.Message) << c.Name;
        // An attribution is stored exactly when the request succeeds, so failed cases leave the
        // provider empty.
        EXPECT_EQ(result.IsSuccess(), provider.GetLatestAttribution() != nullptr) << c.Name;
    }
    // The result carries only a general message; the text of the SDK's exception goes to the log.
    EXPECT_TRUE(Log.Contains(
        "[Orvina.Integrator] Adjust.GetAttribution failed: attribution is not available"));
}

TEST_F(AdjustAttributionProviderTest, BuildsTheEventAndFillsInTheAdid) {
    Activate();
    Adjust->SetAttribution(Organic());
    Adjust->SetAdid("adid-1");
    const auto result = Await(Provider->GetAttributionAsync(1000ms, {}));
    ASSERT_TRUE(result.IsSuccess());
    // The first seven values come from the attribution, the last from the adid read that follows
    // it.
    ParameterMap expected{{"trackerToken", "tok"}, {"trackerName", "Organic"},
                          {"network", "Organic"},  {"campaign", "spring"},
                          {"adgroup", "group"},    {"creative", "banner-a"},
                          {"clickLabel", "click"}, {"adId", "adid-1"}};
    EXPECT_EQ(result.Attribution->Parameters(), expected);
    EXPECT_EQ(result.Attribution->Name(), "attribution");
    // Compares pointers: the provider stores the same event object that it returns.
    EXPECT_EQ(Provider->GetLatestAttribution(), result.Attribution);
}

TEST_F(AdjustAttributionProviderTest, AttributionWithoutFieldsGivesEmptyTexts) {
    Activate();
    // Missing fields are no failure. The event still has its eight keys, with empty texts and not
    // none, also for the missing adid.
    Adjust->SetAttribution(AdjustAttribution{});
    Adjust->SetAdid(std::nullopt);
    const auto result = Await(Provider->GetAttributionAsync(1000ms, {}));
    ASSERT_TRUE(result.IsSuccess());
    ASSERT_EQ(result.Attribution->Parameters().Size(), 8u);
    for (const auto& [key, value] : result.Attribution->Parameters())
        EXPECT_EQ(value, Value(std::string())) << key;
}

TEST_F(AdjustAttributionProviderTest, AnswersFromAThreadOfTheSdk) {
    Activate();
    Adjust->SetAttribution(Organic());
    Adjust->SetAdid("adid-2");
    // Later holds an answer back until ReleaseLaterAnswers. Both reads are held, so the test can
    // step through the request, and the infinite timeout keeps the clock out of it.
    Adjust->SetAttributionAnswer(AdjustAnswer::Later);
    Adjust->SetAdidAnswer(AdjustAnswer::Later);
    auto task = Provider->GetAttributionAsync(AdjustAttributionProvider::InfiniteTimeout, {});
    Dispatcher.Drain();
    EXPECT_FALSE(task.IsCompleted());
    Adjust->ReleaseLaterAnswers();  // the attribution
    // The adid read starts only after the attribution has come back through the main-thread queue.
    // Draining here lets that happen, so that the second release has an adid answer to let go.
    Dispatcher.Drain();
    Dispatcher.Drain();
    Adjust->ReleaseLaterAnswers();  // the adid
    const auto result = Await(task);
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(AdIdOf(*result.Attribution), "adid-2");
}

TEST_F(AdjustAttributionProviderTest, StoredAttributionIsAnsweredWithAFreshAdidWhenThereIsTime) {
    // Fills the provider's store without the SDK, with an adid that can be told from the fresh
    // one.
    Provider->SendAttributionEvent(AdjustAttributionProvider::ToAttributionEvent(Organic(), "old"));
    const auto stored = Provider->GetLatestAttribution();
    struct Case {
        const char* Name;
        std::chrono::milliseconds Timeout;
        AdjustAnswer AdidAnswer;
        std::string AdId;
    };
    // Not activated: the stored event is served without asking the SDK for the attribution.
    const Case cases[] = {
        {"zero timeout skips the adid read", 0ms, AdjustAnswer::Now, "old"},
        {"adid read times out", 200ms, AdjustAnswer::Never, "old"},
        {"adid read fails", 200ms, AdjustAnswer::Fail, "old"},
        {"adid read answers", 200ms, AdjustAnswer::Now, "new"},
    };
    Adjust->SetAdid("new");
    for (const auto& c : cases) {
        Adjust->SetAdidAnswer(c.AdidAnswer);
        const auto result = Await(Provider->GetAttributionAsync(c.Timeout, {}));
        ASSERT_TRUE(result.IsSuccess()) << c.Name;
        EXPECT_EQ(AdIdOf(*result.Attribution), c.AdId) << c.Name;
        EXPECT_EQ(AdIdOf(*stored), "old") << c.Name;  // the stored event is never changed
    }
    // The SDK was never started, so the successes above came from the stored event.
    EXPECT_EQ(Adjust->StartCount(), 0);
    EXPECT_TRUE(Log.Contains("[Orvina.Integrator] Adjust.GetAdid failed: adid is not available"));
}

TEST_F(AdjustAttributionProviderTest, CancellationWinsOverTimeoutAndStoresNothing) {
    Activate();
    Adjust->SetAttribution(Organic());
    struct Case {
        const char* Name;
        AdjustAnswer AttributionAnswer;
        AdjustAnswer AdidAnswer;
    };
    for (const Case c :
         {Case{"during the attribution read", AdjustAnswer::Never, AdjustAnswer::Now},
          Case{"during the adid read", AdjustAnswer::Now, AdjustAnswer::Never}}) {
        Adjust->SetAttributionAnswer(c.AttributionAnswer);
        Adjust->SetAdidAnswer(c.AdidAnswer);
        // A new provider per case, so the check for an empty store is not affected by the other
        // case.
        AdjustAttributionProvider provider;
        Platform::CancellationSource source(&Dispatcher);
        auto task = provider.GetAttributionAsync(1000ms, source.Token());
        // Only 100 of the 1000 ms have passed, so the request is still open and a timeout cannot
        // be what ends it.
        Clock.AdvanceMs(100);
        Dispatcher.Drain();
        ASSERT_FALSE(task.IsCompleted()) << c.Name;
        source.Cancel();
        // Cancelling gives a normal result with its own status and no message; the task itself
        // neither faults nor throws.
        const auto result = Await(task);
        EXPECT_EQ(result.Status, Status::Cancelled) << c.Name;
        EXPECT_EQ(result.Message, "") << c.Name;
        // In the second case the attribution had already been read and only the adid was open. It
        // is still not stored, so a cancelled request leaves nothing half done.
        EXPECT_EQ(provider.GetLatestAttribution(), nullptr) << c.Name;
    }
    // A token that is cancelled before the call gives the same status.
    Platform::CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_EQ(Await(Provider->GetAttributionAsync(1000ms, cancelled.Token())).Status,
              Status::Cancelled);
}

TEST_F(AdjustAttributionProviderTest, ANegativeTimeoutOtherThanInfiniteFailsTheTask) {
    // Only the InfiniteTimeout value may be negative. The error arrives through the returned task
    // and is not thrown by the call.
    auto task = Provider->GetAttributionAsync(-1000ms, {});
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Platform::ArgumentOutOfRangeError);
}

TEST_F(AdjustAttributionProviderTest, SdkCallbackStoresAndHandsOnFromItsThread) {
    // Connects the fixture's provider to the SDK's callback, which has to happen before the SDK
    // starts.
    Activate();
    std::vector<AdjustAttributionProvider::AttributionPtr> received;
    Provider->OnAttributionReceived.Add(
        [&](const AdjustAttributionProvider::AttributionPtr& event) { received.push_back(event); });
    // The handler has run by the time this returns. Nothing is drained, so the event does not go
    // through the main-thread queue.
    Adjust->ChangeAttribution(Organic());
    ASSERT_EQ(received.size(), 1u);
    // The callback does no adid read, so the key is there with an empty text.
    EXPECT_EQ(AdIdOf(*received[0]), "");
    EXPECT_EQ(Provider->GetLatestAttribution(), received[0]);

    Provider->SendAttributionEvent(nullptr);  // handed on, not stored
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], nullptr);
    EXPECT_EQ(Provider->GetLatestAttribution(), received[0]);

    // The next request answers from the stored event, reads the adid that was missing and stores
    // the completed event, which the last check sees.
    Adjust->SetAdid("adid-3");
    const auto result = Await(Provider->GetAttributionAsync(1000ms, {}));
    EXPECT_EQ(AdIdOf(*result.Attribution), "adid-3");
    EXPECT_EQ(AdIdOf(*Provider->GetLatestAttribution()), "adid-3");
}

// The time left is the timeout less what has passed, and never below zero: 1000 less 300 gives
// 700, while 1000 less 1300 gives 0 and not -300, which would count as an invalid timeout. An
// infinite timeout stays infinite however much time has passed.
TEST(AdjustAttributionProviderTimeTest, RemainingTimeout) {
    using P = AdjustAttributionProvider;
    EXPECT_EQ(P::GetRemainingTimeout(P::InfiniteTimeout, 5000ms), P::InfiniteTimeout);
    EXPECT_EQ(P::GetRemainingTimeout(1000ms, 300ms), 700ms);
    EXPECT_EQ(P::GetRemainingTimeout(1000ms, 1000ms), 0ms);
    EXPECT_EQ(P::GetRemainingTimeout(1000ms, 1300ms), 0ms);
}

// ---- Ad revenue -------------------------------------------------------------------------

using AdjustBusinessAnalyticsAdapterTest = AdjustFixture;

// The default revenue is 125 with four decimal places, 0.0125. The unit carries the name of the ad
// type, such as "unit-Banner", so a test can tell from the records which impressions were sent.
AdRevenueInfo Impression(AdType type, std::string platform = "applovin_max_sdk",
                         Decimal revenue = Decimal::FromParts(125, 0, false, 4)) {
    return AdRevenueInfo(revenue, "USD", NullableString("refuel"), std::move(platform), "NetworkX",
                         "unit-" + ToString(type), type);
}

TEST_F(AdjustBusinessAnalyticsAdapterTest, SwitchesDropImpressionsWithOneLineEach) {
    const std::string globalLine =
        "[Orvina.Integrator] Adjust ad revenue is off in settings, impressions are not sent from "
        "the device.";
    const std::string bannerLine =
        "[Orvina.Integrator] Banner ad revenue to Adjust is off in settings, banner impressions "
        "are not sent from the device.";
    struct Case {
        bool SendAdRevenue;
        bool SendBanner;
        std::vector<std::string> Sent;  // units, one round
        std::vector<std::string> Lines;
    };
    // The general switch comes first: when it is off, only its own line is logged, even if banners
    // are off too. The banner switch matters only while the general one is on, and then drops
    // banners alone.
    const Case cases[] = {
        {false, true, {}, {globalLine}},
        {false, false, {}, {globalLine}},
        {true, false, {"unit-Interstitial", "unit-Rewarded"}, {bannerLine}},
        {true, true, {"unit-Interstitial", "unit-Banner", "unit-Rewarded"}, {}},
    };
    for (const auto& c : cases) {
        auto adjust = std::make_shared<Sdk::AdjustStandIn>();
        auto previous = AdjustSdk::Use(adjust);
        Log.Clear();
        // The adapter remembers that it has logged its line, so each case needs a new one. The
        // first two cases both expect the same line, which a shared memory would swallow.
        AdjustBusinessAnalyticsAdapter adapter(c.SendAdRevenue, c.SendBanner);
        // The second round shows the difference: impressions are sent again, but the line about a
        // switch is not repeated.
        for (int round = 0; round < 2; ++round) {
            for (AdType type : {AdType::Interstitial, AdType::Banner, AdType::Rewarded})
                adapter.SendAdRevenue(Impression(type));
        }
        std::vector<std::string> sent;
        for (const auto& record : adjust->Revenues())
            sent.push_back(*record.AdRevenueUnit);
        std::vector<std::string> expected = c.Sent;
        // Two rounds send the same units twice, so the expected list is doubled as well.
        expected.insert(expected.end(), c.Sent.begin(), c.Sent.end());
        EXPECT_EQ(sent, expected) << c.SendAdRevenue << c.SendBanner;
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Info), c.Lines) << c.SendAdRevenue << c.SendBanner;
        AdjustSdk::Use(previous);
    }
}

TEST_F(AdjustBusinessAnalyticsAdapterTest, RecordFieldsAndSourceFallback) {
    AdjustBusinessAnalyticsAdapter adapter(true, true);
    // An empty platform falls back on "applovin_max_sdk"; other names, such as "mock", pass
    // through unchanged.
    for (const char* platform : {"", "mock"})
        adapter.SendAdRevenue(Impression(AdType::Rewarded, platform));
    // An impression worth nothing is still recorded, and its missing placement does not become an
    // empty text.
    adapter.SendAdRevenue(
        AdRevenueInfo(Decimal(0), "USD", std::nullopt, "x", "", "", AdType::Rewarded));
    const auto records = Adjust->Revenues();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Source, "applovin_max_sdk");
    EXPECT_EQ(records[1].Source, "mock");
    EXPECT_EQ(records[0].Revenue, 0.0125);
    EXPECT_EQ(records[0].Currency, "USD");
    EXPECT_EQ(records[0].AdRevenueNetwork, "NetworkX");
    EXPECT_EQ(records[0].AdRevenueUnit, "unit-Rewarded");
    EXPECT_EQ(records[0].AdRevenuePlacement, "refuel");
    EXPECT_EQ(records[2].Revenue, 0.0);
    EXPECT_EQ(records[2].AdRevenuePlacement, std::nullopt);  // missing stays missing
}

TEST_F(AdjustBusinessAnalyticsAdapterTest, FromConfigNeedsTheRevenueEventToken) {
    auto config = std::make_shared<OrvinaIntegratorRuntimeConfig>();
    // A blank token counts as missing: an error is logged and no adapter is made.
    config->Adjust().SetRevenueEventToken("  ");
    EXPECT_EQ(AdjustBusinessAnalyticsAdapter::FromConfig(config.get()), nullptr);
    {
        // Without a config or an asset the result is also null. This is the second error, so it is
        // found at index 1 below.
        Testing::AssetScope none(std::nullopt);
        EXPECT_EQ(AdjustBusinessAnalyticsAdapter::FromConfig(nullptr), nullptr);
    }
    ASSERT_EQ(Log.Texts(Platform::LogLevel::Error).size(), 2u);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error)[1],
              "[Orvina.Integrator] Adjust runtime config not found. Create "
              "Assets/Resources/OrvinaIntegratorRuntimeConfig.asset.");

    config->Adjust().SetRevenueEventToken("rev-token");
    // Checks that the adapter takes both switches from the config. With banners off and ad revenue
    // on, the banner is dropped and the rewarded impression gets through, which leaves one record.
    config->AppLovin().SetSendBannerAdRevenueToAdjustAndFirebase(false);
    config->Adjust().SetSendAdRevenue(true);
    auto adapter = AdjustBusinessAnalyticsAdapter::FromConfig(config.get());
    ASSERT_NE(adapter, nullptr);
    adapter->SendAdRevenue(Impression(AdType::Banner));
    adapter->SendAdRevenue(Impression(AdType::Rewarded));
    EXPECT_EQ(Adjust->Revenues().size(), 1u);
    // The revenue event token must stay out of the log at every level, also on the path that
    // succeeds.
    for (const auto& line : Log.Lines())
        EXPECT_EQ(line.Text.find("rev-token"), std::string::npos) << line.Text;
}

}  // namespace
}  // namespace Orvina::Integrator
