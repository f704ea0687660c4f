#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "game/src/startup/Bootstrap.h"
#include "game/src/startup/KelvaneManager.h"
#include "game/src/startup/RewardedAds.h"
#include "metrics_client/Kelvane.h"
#include "platform/Log.h"
#include "tests/game/startup/StartUpWorld.h"
#include "tests/support/TempFolder.h"

namespace Gravlen {
namespace {

using Orvina::Integrator::AdRevenueInfo;
using Orvina::Integrator::AdType;
using Orvina::Integrator::Decimal;
using Orvina::Integrator::NullableString;
using Platform::LogLevel;
using Testing::StartUpWorld;

const char* const AnalyticsOff = "[Bootstrap] Firebase and Adjust analytics disabled.";
const char* const Initialized = "[Bootstrap] Orvina Integrator initialized!";

// The start-up object's own lines of one level.
std::vector<std::string> BootstrapLines(const Platform::LogCapture& log, LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& text : log.Texts(level)) {
        if (text.starts_with("[Bootstrap] "))
            lines.push_back(text);
    }
    return lines;
}

struct CountryCase {
    const char* Name;
    const char* Language;
    std::optional<std::string> Stored;
    int Status;
    std::string Body;
    bool Lookup;
    bool Analytics;
    std::optional<std::string> StoredAfter;
    std::string Warning;                   // the one warning of the start-up, or none
    std::optional<std::string> Address{};  // the lookup's address when not the server's
    bool Redirect = false;  // the server sends the lookup on to another that answers "CN"
};

TEST(BootstrapTest, CountryAndLanguageDecideWhetherAnalyticsRun) {
    const CountryCase cases[] = {
        {"Chinese Traditional: no lookup, nothing read or written", "Chinese Traditional",
         std::nullopt, 200, R"({"country":"DE"})", false, false, std::nullopt, ""},
        {"Chinese Simplified keeps a stored code unread", "Chinese Simplified", "DE", 200, "{}",
         false, false, "DE", ""},
        {"stored Germany", "English", "DE", 200, R"({"country":"CN"})", false, true, "DE", ""},
        {"stored China", "English", "CN", 200, R"({"country":"DE"})", false, false, "CN", ""},
        {"lookup answers China in lower case", "English", std::nullopt, 200,
         R"({"ip":"1.2.3.4","country":"cn"})", true, false, "CN", ""},
        {"lookup answers Germany in mixed case", "English", std::nullopt, 200,
         R"({"country":"dE"})", true, true, "DE", ""},
        {"empty country", "English", std::nullopt, 200, R"({"country":""})", true, true,
         std::nullopt, ""},
        {"no country", "English", std::nullopt, 200, R"({"city":"Oslo"})", true, true, std::nullopt,
         ""},
        {"unparsable reply", "English", std::nullopt, 200, "<html>", true, true, std::nullopt,
         "[Bootstrap] Country parse failed: "},
        {"country that is not a text", "English", std::nullopt, 200, R"({"country":49})", true,
         true, std::nullopt, "[Bootstrap] Country parse failed: \"country\" is not a text"},
        {"three letters", "English", std::nullopt, 200, R"({"country":"DEU"})", true, true,
         std::nullopt, "[Bootstrap] Country parse failed: the country is not a two-letter code"},
        {"non-ASCII letters", "English", std::nullopt, 200, "{\"country\":\"\xc3\xa9\"}", true,
         true, std::nullopt,
         "[Bootstrap] Country parse failed: the country is not a two-letter code"},
        {"HTTP error", "English", std::nullopt, 503, "{}", true, true, std::nullopt,
         "[Bootstrap] Country request failed: HTTP 503"},
        {"no lookup address", "English", std::nullopt, 200, R"({"country":"CN"})", false, true,
         std::nullopt, "[Bootstrap] Country request failed: no lookup address is set", ""},
        {"plain HTTP to another host", "English", std::nullopt, 200, R"({"country":"CN"})", false,
         true, std::nullopt,
         "[Bootstrap] Country request failed: the lookup address must use HTTPS: "
         "http://lookup.example",
         "http://lookup.example"},
        {"refused address with credentials, logged without them", "English", std::nullopt, 200,
         "{}", false, true, std::nullopt,
         "[Bootstrap] Country request failed: the lookup address must use HTTPS: "
         "http://lookup.example/x",
         "http://user:pa55@lookup.example/x"},
        {"redirect not followed", "English", std::nullopt, 302, "{}", true, true, std::nullopt,
         "[Bootstrap] Country request failed: the lookup was redirected (HTTP 302)", std::nullopt,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::LookupServer server;
        server.Status = c.Status;
        server.Body = c.Body;
        Testing::LookupServer elsewhere;
        elsewhere.Body = R"({"country":"CN"})";
        if (c.Redirect)
            server.Location = elsewhere.Address() + "/json";
        StartUpWorld world;
        Testing::LanguageOverride language(c.Language);
        Testing::ScopedEnvironment address("GRAVLEN_COUNTRY_LOOKUP_URL",
                                           c.Address.value_or(server.Address()));
        if (c.Stored)
            world.Store.SetString("Country", *c.Stored);
        Platform::LogCapture log;

        world.Start();

        EXPECT_EQ(server.Requests(), c.Lookup ? 1 : 0);
        EXPECT_EQ(log.Contains(AnalyticsOff), !c.Analytics);
        EXPECT_EQ(world.Firebase->Events().empty(), !c.Analytics);
        EXPECT_EQ(world.Store.HasKey("Country"), c.StoredAfter.has_value());
        EXPECT_EQ(world.Store.GetString("Country"), c.StoredAfter.value_or(""));
        const auto warnings = BootstrapLines(log, LogLevel::Warning);
        if (c.Warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].starts_with(c.Warning)) << warnings[0];
        }
        EXPECT_TRUE(log.Contains(Initialized));
        EXPECT_EQ(elsewhere.Requests(), 0);
        EXPECT_FALSE(log.Contains("pa55"));
    }
}

TEST(BootstrapTest, LookupGivesUpAfterFourSecondsAndStoresNothing) {
    Testing::LookupServer server;
    server.Body = R"({"country":"CN"})";
    server.Delay = std::chrono::seconds(8);
    StartUpWorld world;
    Testing::ScopedEnvironment address("GRAVLEN_COUNTRY_LOOKUP_URL", server.Address());
    Platform::LogCapture log;

    const auto begun = std::chrono::steady_clock::now();
    Bootstrap& bootstrap = world.Create();
    ASSERT_TRUE(Testing::RunUntilInRealTime(world, [&] { return bootstrap.Wiring().IsValid(); }));
    const auto waited = std::chrono::steady_clock::now() - begun;

    EXPECT_GE(waited, std::chrono::milliseconds(3900));
    const auto warnings = BootstrapLines(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("[Bootstrap] Country request failed: ")) << warnings[0];
    EXPECT_FALSE(log.Contains(AnalyticsOff));  // the late "CN" never arrived
    EXPECT_FALSE(world.Store.HasKey("Country"));
}

TEST(BootstrapTest, ALookedUpCountryIsSavedAtOnceAndAFailedSaveStopsNothing) {
    Testing::LookupServer server;
    server.Body = R"({"country":"cn"})";
    Testing::TempFolder folder;
    {
        StartUpWorld world(Testing::AssetWith(Testing::NoAdjust), {},
                           folder.Path() / "settings.json");
        Testing::ScopedEnvironment address("GRAVLEN_COUNTRY_LOOKUP_URL", server.Address());
        world.Start();
        EXPECT_EQ(Platform::SettingsStore(folder.Path() / "settings.json").GetString("Country"),
                  "CN");
    }
    std::ofstream(folder.Path() / "file");  // a settings folder that is a file
    StartUpWorld world(Testing::AssetWith(Testing::NoAdjust), {},
                       folder.Path() / "file" / "settings.json");
    Testing::ScopedEnvironment address("GRAVLEN_COUNTRY_LOOKUP_URL", server.Address());
    Platform::LogCapture log;
    world.Start();
    const auto warnings = BootstrapLines(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("[Bootstrap] Country not saved yet: ")) << warnings[0];
    EXPECT_EQ(world.Store.GetString("Country"), "CN");
    EXPECT_TRUE(log.Contains(AnalyticsOff));
    EXPECT_TRUE(log.Contains(Initialized));
}

TEST(BootstrapTest, RewardedAdStopsGameTimeAndAudioUntilItCloses) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    world.Start();
    world.Settle();  // the first rewarded ad has loaded
    ASSERT_TRUE(RewardedAds().IsReady());
    world.World.Time().SetTimeScale(0.0f);  // a story page stopped game time
    Platform::LogCapture log;

    std::vector<std::string> rewards;
    ASSERT_TRUE(
        RewardedAds().Show(world.Dispatcher, "refuel", [&] { rewards.push_back("refuel"); }));
    world.Settle();
    EXPECT_EQ(world.World.Time().TimeScale(), 0.0f);
    EXPECT_TRUE(world.Audio->IsPaused());
    EXPECT_TRUE(log.Contains("[Bootstrap] Ad showed: Rewarded placement: refuel"));
    EXPECT_FALSE(RewardedAds().IsReady());  // one rewarded ad at a time
    EXPECT_TRUE(rewards.empty());

    world.Presenter->Close(true);
    world.Settle();
    EXPECT_EQ(rewards, std::vector<std::string>{"refuel"});
    EXPECT_EQ(world.World.Time().TimeScale(), 1.0f);  // normal speed, not the story's 0
    EXPECT_FALSE(world.Audio->IsPaused());
    EXPECT_TRUE(log.Contains("[Bootstrap] Ad hidden: Rewarded placement: refuel"));
    EXPECT_EQ(world.CountCalls("ShowRewardedAd(test-rewarded, refuel)"), 1);
}

TEST(BootstrapTest, WithoutAppLovinSettingsTheMockAdapterServesEveryRewardedRequest) {
    for (const auto& asset :
         {std::optional<std::string>(Testing::AssetWith(Testing::NoAdjust, false)),
          std::optional<std::string>()}) {
        SCOPED_TRACE(asset ? "asset without ad units" : "no asset");
        StartUpWorld world(asset);
        world.Store.SetString("Country", "DE");
        Platform::LogCapture log;
        world.Start();

        EXPECT_TRUE(log.Contains("[Bootstrap] AppLovin adapter is null!"));
        std::vector<std::string> rewards;
        for (const char* placement : {"refuel", "quick_move", "double_reward"}) {
            ASSERT_TRUE(RewardedAds().IsReady());
            EXPECT_TRUE(RewardedAds().Show(world.Dispatcher, placement,
                                           [&] { rewards.push_back(placement); }));
        }
        EXPECT_EQ(rewards, (std::vector<std::string>{"refuel", "quick_move", "double_reward"}));
        EXPECT_TRUE(world.AppLovin->Calls().empty());
        EXPECT_EQ(world.World.Time().TimeScale(), 1.0f);
        EXPECT_FALSE(world.Audio->IsPaused());
    }
}

TEST(BootstrapTest, TheSettingsAssetComesFromTheGamesAssetsFolder) {
    Testing::TempFolder assets;
    std::ofstream(assets.Path() / "OrvinaIntegratorRuntimeConfig.json")
        << Testing::AssetWith(Testing::NoAdjust);
    StartUpWorld world(std::nullopt, assets.Path());  // the library's own source has none
    world.Store.SetString("Country", "DE");
    Platform::LogCapture log;
    Bootstrap& bootstrap = world.Start();
    world.Settle();
    EXPECT_FALSE(log.Contains("[Bootstrap] AppLovin adapter is null!"));
    ASSERT_TRUE(RewardedAds().Show(world.Dispatcher, "refuel", {}));
    EXPECT_EQ(world.CountCalls("ShowRewardedAd(test-rewarded, refuel)"), 1);
    world.Settle();
    world.Presenter->Close(true);
    world.Settle();

    // Gone with the start-up object: the library's own source serves again.
    world.World.Destroy(bootstrap.Object());
    world.Frame();
    EXPECT_EQ(Orvina::Integrator::OrvinaIntegratorRuntimeConfig::LoadDefault(), nullptr);
}

struct AdjustCase {
    const char* Name;
    std::string Adjust;
    bool Activated;
    bool RevenueToAdjust;
};

TEST(BootstrapTest, AdjustSettingsDecideActivationAndRevenueWithoutStoppingTheWiring) {
    const AdjustCase cases[] = {
        {"no app token", Testing::NoAdjust, false, false},
        {"no revenue token", R"({"_appToken": "app-token"})", true, false},
        {"both tokens", Testing::AdjustWithRevenue, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartUpWorld world(Testing::AssetWith(c.Adjust));
        world.Store.SetString("Country", "DE");
        Platform::LogCapture log;
        world.Start();
        world.Settle();

        const auto errors = BootstrapLines(log, LogLevel::Error);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "[Bootstrap] Adjust activation failed!"),
                  c.Activated ? 0 : 1);
        EXPECT_EQ(errors.size(), (c.Activated ? 0u : 1u) + (c.RevenueToAdjust ? 0u : 1u));
        EXPECT_EQ(world.Adjust->StartCount(), c.Activated ? 1 : 0);
        EXPECT_TRUE(log.Contains(Initialized));

        ASSERT_TRUE(RewardedAds().Show(world.Dispatcher, "double_reward", {}));
        world.Settle();
        world.Presenter->Close(true);
        world.Settle();
        EXPECT_EQ(world.Adjust->Revenues().size(), c.RevenueToAdjust ? 1u : 0u);
    }
}

TEST(BootstrapTest, AServiceThatFailsToStartStillLeavesTheAdHandlersSubscribed) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    world.Firebase->SetDependencyStatus(Orvina::Integrator::DependencyStatus::UnavailableMissing);
    Platform::LogCapture log;
    world.Start();
    world.Settle();

    EXPECT_EQ(BootstrapLines(log, LogLevel::Warning),
              std::vector<std::string>{"[Bootstrap] Some services failed to initialize."});
    EXPECT_TRUE(log.Contains(Initialized));
    ASSERT_TRUE(RewardedAds().Show(world.Dispatcher, "refuel", {}));
    world.Settle();
    EXPECT_EQ(world.World.Time().TimeScale(), 0.0f);
    world.Presenter->Close(true);
    world.Settle();
    EXPECT_EQ(world.World.Time().TimeScale(), 1.0f);
}

TEST(BootstrapTest, AdsPauseTheGameWhileTheStartUpRunStillWaits) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    world.Firebase->HoldChecks(true);
    Platform::LogCapture log;
    Bootstrap& bootstrap = world.Create();
    world.Settle();
    ASSERT_NE(bootstrap.OrvinaContext, nullptr);
    ASSERT_FALSE(bootstrap.Wiring().IsCompleted());

    ASSERT_TRUE(RewardedAds().Show(world.Dispatcher, "quick_move", {}));
    world.Settle();
    EXPECT_EQ(world.World.Time().TimeScale(), 0.0f);
    EXPECT_TRUE(world.Audio->IsPaused());
    world.Presenter->Close(true);
    world.Settle();
    EXPECT_EQ(world.World.Time().TimeScale(), 1.0f);
    EXPECT_FALSE(log.Contains(Initialized));

    world.Firebase->CompleteChecks();
    world.Settle();
    EXPECT_TRUE(bootstrap.Wiring().IsCompleted());
    EXPECT_TRUE(log.Contains(Initialized));
}

// An ad SDK whose start throws.
class ThrowingMaxSdk final : public Orvina::Integrator::MaxSdk {
public:
    void InitializeSdk(const std::vector<std::string>&) override {
        throw std::runtime_error("no ad SDK on this device");
    }
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, const NullableString&,
                          const NullableString&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
    void LoadRewardedAd(const std::string&) override {}
    void ShowRewardedAd(const std::string&, const NullableString&, const NullableString&) override {
    }
    void CreateBanner(const std::string&, Orvina::Integrator::MaxBannerPosition) override {}
    void SetBannerPlacement(const std::string&, const NullableString&) override {}
    void SetBannerBackgroundColor(const std::string&, Orvina::Integrator::MaxColor) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
};

TEST(BootstrapTest, AFailingWiringLeavesNoContextAndNoAds) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    Orvina::Integrator::MaxSdk::Use(std::make_shared<ThrowingMaxSdk>());
    Platform::LogCapture log;
    Bootstrap& bootstrap = world.Start();

    EXPECT_EQ(BootstrapLines(log, LogLevel::Error),
              (std::vector<std::string>{"[Bootstrap] Adjust activation failed!",
                                        "[Bootstrap] Initialization failed: no ad SDK on this "
                                        "device"}));
    EXPECT_EQ(bootstrap.OrvinaContext, nullptr);
    EXPECT_FALSE(RewardedAds().IsReady());
    bool rewarded = false;
    EXPECT_FALSE(RewardedAds().Show(world.Dispatcher, "refuel", [&] { rewarded = true; }));
    EXPECT_FALSE(rewarded);
}

TEST(BootstrapTest, NoStartUpObjectMeansNoRewardedAd) {
    Testing::FreshGameState state;
    Platform::MainThreadDispatcher main;
    EXPECT_EQ(RewardedAds::StartUpService(), nullptr);
    EXPECT_FALSE(RewardedAds().IsReady());
    EXPECT_FALSE(RewardedAds().Show(main, "refuel", {}));
}

TEST(BootstrapTest, PaidImpressionsReachTheMetricsClientInOrder) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    Testing::ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", "Ab12Cd34");
    Testing::ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET",
                                      "0123456789abcdef0123456789abcdef");
    Platform::LogCapture log;
    world.AppLovin->SetRevenue(0.0125);
    Bootstrap& bootstrap = world.Start();
    world.Settle();

    ASSERT_TRUE(RewardedAds().Show(world.Dispatcher, "refuel", {}));
    world.Settle();
    bootstrap.OnAdRevenuePaid(AdRevenueInfo(*Decimal::Parse("0.0125"), "USD", "refuel",
                                            "applovin_max_sdk", "Net A", "unit", AdType::Rewarded));

    KelvaneSdk::KelvaneClient* client = KelvaneSdk::Kelvane::GetInstance();
    ASSERT_NE(client, nullptr);
    const auto& buffer = client->MetricsBuffer();
    for (const std::string network : {"Gravlen House Ads", "Net A"}) {
        const std::string labels = "{_adFormat=\"Rewarded\",_adNetwork=\"" + network +
                                   "\",_adPlatform=\"applovin_max_sdk\"}";
        EXPECT_EQ(buffer.Value("_adi" + labels), 1.0f) << network;
        EXPECT_EQ(buffer.Value("_adr" + labels), 0.0125f) << network;
    }
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.Text.find("0123456789abcdef0123456789abcdef"), std::string::npos)
            << line.Text;
    world.Presenter->Close(true);
    world.Settle();
}

TEST(BootstrapTest, BothStartUpObjectsShareOneMetricsClient) {
    StartUpWorld world;
    world.Store.SetString("Country", "DE");
    Testing::ScopedEnvironment id("GRAVLEN_METRICS_APP_ID", "Ab12Cd34");
    Testing::ScopedEnvironment secret("GRAVLEN_METRICS_APP_SECRET",
                                      "0123456789abcdef0123456789abcdef");
    Platform::LogCapture log;
    world.World.CreateObject("KelvaneManager").AddComponent<KelvaneManager>();
    world.Start();

    KelvaneSdk::KelvaneClient* client = KelvaneSdk::Kelvane::GetInstance();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->IsInitialized());
    EXPECT_TRUE(client->ConfigIsConsumed());  // the manager's callback took the configuration
    EXPECT_EQ(log.Texts(LogLevel::Warning).size() - BootstrapLines(log, LogLevel::Warning).size(),
              1u);
    EXPECT_TRUE(log.Contains("[Kelvane] Client is already initialized"));
    EXPECT_EQ(&KelvaneManager::ConfigChanged(), &KelvaneManager::ConfigChanged());
}

}  // namespace
}  // namespace Gravlen
