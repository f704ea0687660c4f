/*
 * Checks when the AppLovin activator starts the MAX SDK, when it refuses and how often it asks. A
 * test activates, lets the main loop settle so that the SDK's answer can arrive, then compares the
 * recorded SDK calls and the captured log with the exact expected lines. A null config sends the
 * activator to the runtime asset, which a scope object supplies or removes for one case.
 */
#include <gtest/gtest.h>

#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "platform/Log.h"
#include "tests/integrator/integrations/Harness.h"

namespace Orvina::Integrator {
namespace {

using Testing::AppLovinConfig;

struct AppLovinActivatorTest : ::testing::Test {
    // Loop must stay declared before Max, which is built from it and is destroyed first.
    Testing::MainLoop Loop;
    Testing::InstalledMaxSdk Max{Loop};
    Platform::LogCapture Log;
};

TEST_F(AppLovinActivatorTest, RefusesWithoutSettingsAndLeavesTheSdkAlone) {
    struct Case {
        const char* Name;
        std::optional<std::string> Asset;
        std::string Error;
    };
    const Case cases[] = {
        {"no asset", std::nullopt,
         "[Orvina.Integrator] AppLovin runtime config not found. Create "
         "Assets/Resources/OrvinaIntegratorRuntimeConfig.asset."},
        {"blank rewarded id",
         R"({"_appLovin": {"_interstitialAdUnitId": "i", "_rewardedAdUnitId": " "}})",
         "[Orvina.Integrator] AppLovin runtime config required fields are missing or empty."},
    };
    for (const auto& c : cases) {
        Testing::AssetScope asset(c.Asset);
        Log.Clear();
        EXPECT_FALSE(AppLovinActivator::ActivateFromConfig(nullptr)) << c.Name;
        // Comparing the whole list also proves that one refusal writes a single error line, not a
        // second one from a later check.
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Error), std::vector<std::string>{c.Error})
            << c.Name;
    }
    // Checked after both cases, so neither refusal may have reached the SDK at all.
    EXPECT_TRUE(Max.Sdk->Calls().empty());
}

TEST_F(AppLovinActivatorTest, InitialisesOnceAndLogsTheCountry) {
    Max.Sdk->SetCountryCode("DE");
    auto config = AppLovinConfig("i", "r");
    EXPECT_TRUE(AppLovinActivator::ActivateFromConfig(config.get()));
    EXPECT_FALSE(AppLovinActivator::IsInitialized());  // the SDK answers later
    Loop.Settle();
    EXPECT_TRUE(AppLovinActivator::IsInitialized());
    EXPECT_TRUE(Log.Contains("[Orvina.Integrator] AppLovin MAX initialized. Country=DE"));

    // Activating an initialised SDK still reports success, but the call list below stays at a
    // single request.
    EXPECT_TRUE(AppLovinActivator::ActivateFromConfig(config.get()));
    Loop.Settle();
    EXPECT_EQ(Max.Sdk->Calls(), std::vector<std::string>{"InitializeSdk(0)"});
    // The handler is gone once the answer has arrived, so repeated activations cannot leave
    // subscriptions behind.
    EXPECT_TRUE(Max.Sdk->OnSdkInitializedEvent.Empty());
}

TEST_F(AppLovinActivatorTest, EmptyCountryCodeEndsTheLine) {
    AppLovinActivator().Activate();
    Loop.Settle();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info),
              std::vector<std::string>{"[Orvina.Integrator] AppLovin MAX initialized. Country="});
}

TEST_F(AppLovinActivatorTest, AsksAgainOnlyAfterThirtySecondsWithoutAnAnswer) {
    // Without a delay the SDK never answers, which leaves the clock as the only thing that can
    // cause another request.
    Max.Sdk->SetInitializeDelayMs(std::nullopt);
    auto config = AppLovinConfig("i", "r");
    struct Step {
        double At;
        int Initialisations;
        bool Warned;
    };
    // Each retry restarts the 30 s from its own request.
    const Step steps[] = {{0.0, 1, false}, {10.0, 1, false}, {29.9, 1, false},
                          {30.0, 2, true}, {59.9, 2, false}, {60.0, 3, true}};
    // The second request goes out at 30.0, so 59.9 is only 29.9 s later and stays quiet, while
    // 60.0 completes the next 30 s and asks a third time.
    for (const auto& step : steps) {
        Loop.Clock.SetSeconds(step.At);
        Log.Clear();
        EXPECT_TRUE(AppLovinActivator::ActivateFromConfig(config.get())) << step.At;
        EXPECT_EQ(Max.CountCalls("InitializeSdk(0)"), step.Initialisations) << step.At;
        EXPECT_EQ(Log.Contains("[Orvina.Integrator] AppLovin MAX не сообщил об инициализации за "
                               "30 с. Пробуем ещё раз."),
                  step.Warned)
            << step.At;
        // A retry must not add a second handler, or one late answer would be handled several
        // times.
        EXPECT_EQ(Max.Sdk->OnSdkInitializedEvent.Count(), 1u) << step.At;
    }
    EXPECT_FALSE(AppLovinActivator::IsInitialized());
}

}  // namespace
}  // namespace Orvina::Integrator
