#include "metrics_client/KelvaneClient.h"

#include <gtest/gtest.h>

#include "tests/metrics_client/ClientFixture.h"

namespace KelvaneSdk {
namespace {

using Testing::ClientFixture;
using Level = Platform::LogLevel;

class KelvaneClientTest : public ClientFixture {};

// Records every configuration handed to it.
struct Recorder {
    std::vector<std::string> Seen;
    void OnConfig(const KelvaneConfig& config) { Seen.push_back(config.ToString()); }
};

TEST_F(KelvaneClientTest, SecondInitializeOnlyWarns) {
    Initialize();
    FinishExchanges();
    Client().Initialize("other", "x", "https://elsewhere");
    EXPECT_TRUE(log.Contains("[Kelvane] Client is already initialized"));
    EXPECT_EQ(server.Requests("/v1/c").size(), 1u);
    EXPECT_EQ(server.Requests("/v1/c")[0].Header("xp-app-id"), "app");
}

TEST_F(KelvaneClientTest, CredentialsNeverReachTheLog) {
    Client().Initialize("app-id-123", "secret-456", server.BaseUrl());
    FinishExchanges();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Text.find("app-id-123"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("secret-456"), std::string::npos) << line.Text;
    }
}

TEST_F(KelvaneClientTest, ARefusedAddressIsLoggedWithoutItsUserInformation) {
    Client().Initialize("app", "s", "http://user:pa55@remote.example:8080/api");
    FinishExchanges();
    EXPECT_TRUE(log.Contains("The service address must use HTTPS: http://remote.example:8080/api"));
    EXPECT_FALSE(log.Contains("pa55"));
}

TEST_F(KelvaneClientTest, FirstRunStartsFromTheEmptyConfiguration) {
    server.SetDefault("/v1/c", Testing::Reply(500));
    Recorder early;
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(early));
    Initialize();
    EXPECT_TRUE(log.Contains("[Kelvane] No existing config found, using empty config"));
    EXPECT_TRUE(early.Seen.empty());
    EXPECT_FALSE(Client().ConfigIsConsumed());

    Recorder late;
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(late));
    EXPECT_EQ(late.Seen, std::vector<std::string>{"{}"});
    EXPECT_TRUE(Client().ConfigIsConsumed());
    FinishExchanges();
}

TEST_F(KelvaneClientTest, StoredConfigurationReachesEarlyListenersAtInitialize) {
    settings.SetString("xp-config-app", R"({"difficulty_level":3})");
    server.SetDefault("/v1/c", Testing::Reply(500));
    Recorder early;
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(early));
    Initialize();
    EXPECT_EQ(early.Seen, std::vector<std::string>{R"({"difficulty_level":3})"});
    EXPECT_TRUE(log.Contains("[Kelvane] Loaded config from json: {\"difficulty_level\":3}"));
    FinishExchanges();
}

TEST_F(KelvaneClientTest, ListenersAreKeptOnceByOperationAndObject) {
    Initialize();
    Recorder a;
    Recorder b;
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(a));
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(a));
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(b));
    EXPECT_EQ(a.Seen.size(), 2u);

    FinishExchanges();  // the fetch reply notifies each registered listener once
    EXPECT_EQ(a.Seen.size(), 3u);
    EXPECT_EQ(b.Seen.size(), 2u);

    Client().UnwatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(a));
    Client().UnwatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(a));
    int calls = 0;
    const ConfigCallback lambda([&](const KelvaneConfig&) { ++calls; });
    Client().WatchConfig(lambda);
    Client().UnwatchConfig(ConfigCallback([&](const KelvaneConfig&) { ++calls; }));
    Client().WatchConfig(lambda);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(Client().WatchConfig(ConfigCallback()), Platform::ArgumentNullError);
}

TEST_F(KelvaneClientTest, FailingListenerIsLoggedAndOthersStillHear) {
    Initialize();
    Client().WatchConfig(ConfigCallback([](const KelvaneConfig&) {}));
    const ConfigCallback failing([](const KelvaneConfig&) { throw std::runtime_error("boom"); });
    EXPECT_THROW(Client().WatchConfig(failing), std::runtime_error);
    Recorder after;
    Client().WatchConfig(ConfigCallback::Of<&Recorder::OnConfig>(after));
    FinishExchanges();
    EXPECT_EQ(after.Seen.size(), 2u);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("[Kelvane] Error while notifying config changes"));
}

TEST_F(KelvaneClientTest, EngagementCountsQuarterMinutesAndThePartialInterval) {
    server.SetDefault("/v1/c", Testing::Reply(500));  // no user id: everything stays buffered
    Initialize();
    FinishExchanges();
    Run(40);
    Client().OnApplicationPause(true);
    EXPECT_FLOAT_EQ(BufferValue("_etm"), 0.25f + 0.25f + 10.0f / 60.0f);
    EXPECT_FALSE(Client().IsTrackingSession());
}

struct PauseCase {
    double Seconds;
    float Sessions;
    const char* Line;
};

TEST_F(KelvaneClientTest, OnlyALongPauseStartsANewSession) {
    const PauseCase cases[] = {
        {29, 1, nullptr},
        {30, 2, "[Kelvane] Long pause detected (30s), starting new session"},
    };
    for (const auto& c : cases) {
        KelvaneServices services = Services();
        Platform::SettingsStore store;
        services.Settings = &store;
        server.SetDefault("/v1/c", Testing::Reply(500));
        KelvaneClient client(services);
        client.Initialize("app", "secret", server.BaseUrl());
        client.OnApplicationPause(true);
        clock.AdvanceSeconds(c.Seconds);
        log.Clear();
        client.OnApplicationPause(false);
        EXPECT_EQ(client.MetricsBuffer().Value("_s"), c.Sessions) << c.Seconds;
        EXPECT_TRUE(client.IsTrackingSession());
        if (c.Line) {
            EXPECT_TRUE(log.Contains(c.Line)) << c.Seconds;
        }
        while (client.HasExchangeInFlight())
            client.Update();
    }
}

TEST_F(KelvaneClientTest, ResumeWithoutPauseOnlyLogs) {
    server.SetDefault("/v1/c", Testing::Reply(500));
    Initialize();
    FinishExchanges();
    const std::string before = Client().MetricsBuffer().ToString();
    log.Clear();
    Client().OnApplicationPause(false);
    EXPECT_EQ(Client().MetricsBuffer().ToString(), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, "[Kelvane] Application resumed");
}

TEST_F(KelvaneClientTest, UploadsBeginHalfASecondAfterAMetricAndTwentySecondsApart) {
    settings.SetString("xp-uid-app", "stored-user");
    Initialize();  // records "_s" at 0 s
    FinishExchanges();
    Run(0.25);
    EXPECT_FALSE(log.Contains("Sending "));
    Run(0.25);
    EXPECT_TRUE(log.Contains("[Kelvane] Sending 1 metrics: _s 1\n"));
    FinishExchanges();
    Run(5);
    log.Clear();
    Client().IncrementCustomMetric("level_done", 1);
    EXPECT_TRUE(log.Contains("[Kelvane] Scheduling metric send after 15s"));
    Run(14.75);
    EXPECT_FALSE(log.Contains("Sending "));
    Run(0.25);  // 20.5 s: twenty seconds after the first upload began
    EXPECT_TRUE(log.Contains("Sending "));
    FinishExchanges();
    EXPECT_EQ(server.Requests("/v1/i").size(), 2u);
}

struct NameCase {
    std::string Name;
    const char* Error;
};

TEST_F(KelvaneClientTest, CustomMetricNamesAreChecked) {
    Client().IncrementCustomMetric("early", 1);
    EXPECT_TRUE(
        log.Contains("[Kelvane] Cannot record metric, Kelvane client is not initialized yet"));
    Initialize();
    const NameCase cases[] = {
        {"_x", "[Kelvane] Custom metrics could not start with _, it is reserved for internal use"},
        {std::string(101, 'a'), nullptr},
        {"has space", nullptr},
        {"", nullptr},
        // The name is quoted with its control bytes escaped, so it cannot forge a line.
        {"line\n", "[Kelvane] Invalid metric name: line\\x0a"},
    };
    for (const auto& c : cases) {
        log.Clear();
        Client().IncrementCustomMetric(c.Name, 1);
        const std::string expected = c.Error ? c.Error : "[Kelvane] Invalid metric name: " + c.Name;
        EXPECT_EQ(log.Texts(Level::Error), std::vector<std::string>{expected}) << c.Name;
    }
    Client().IncrementCustomMetric(std::string(100, 'a') + "", 1);
    Client().IncrementCustomMetric("ok-Name_9", 2);
    EXPECT_EQ(BufferValue("ok-Name_9"), 2.0f);
    EXPECT_EQ(BufferValue(std::string(100, 'a')), 1.0f);
    FinishExchanges();
}

TEST_F(KelvaneClientTest, AdImpressionCountsAndSumsRevenueUnderSortedLabels) {
    Initialize();
    Client().LogAdImpression("MAX", "AdMob", "Rewarded", 0.002);
    const std::string key = "{_adFormat=\"Rewarded\",_adNetwork=\"AdMob\",_adPlatform=\"MAX\"}";
    EXPECT_EQ(BufferValue("_adi" + key), 1.0f);
    EXPECT_EQ(BufferValue("_adr" + key), 0.002f);
    EXPECT_EQ(Stored("xp-metrics"), Client().MetricsBuffer().ToString());
    Client().LogAdRequest("MAX", "Banner");
    Client().LogAdError("MAX", "Net", "Banner", "timeout");
    EXPECT_EQ(BufferValue("_adreq{_adFormat=\"Banner\",_adPlatform=\"MAX\"}"), 1.0f);
    EXPECT_EQ(BufferValue("_ade{_adFormat=\"Banner\",_adNetwork=\"Net\",_adPlatform=\"MAX\",_"
                          "reason=\"timeout\"}"),
              1.0f);
    FinishExchanges();
}

TEST_F(KelvaneClientTest, LogLevelFiltersLines) {
    Client().CurrentLogLevel = KelvaneClient::LogLevel::Warning;
    Client().LogDebug("d");
    Client().LogInfo("i");
    Client().LogWarning("w");
    Client().LogError("e");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Level, Level::Warning);
    EXPECT_EQ(log.Lines()[0].Text, "[Kelvane] w");
    EXPECT_EQ(log.Lines()[1].Level, Level::Error);
    log.Clear();
    Client().CurrentLogLevel = KelvaneClient::LogLevel::Debug;
    Client().LogDebug("d");
    EXPECT_EQ(log.Lines().at(0).Level, Level::Info);
}

TEST_F(KelvaneClientTest, MetricsBeforeInitializeAreDroppedAndStoredOnesLoaded) {
    settings.SetString("xp-metrics-app", "_s 4\nold 2\n");
    Client().LogAdRequest("MAX", "Banner");
    Initialize();
    EXPECT_EQ(Client().MetricsBuffer().ToString(), "_s 5\nold 2\n");
    FinishExchanges();
}

TEST_F(KelvaneClientTest, DisableCreditsEngagementAndEnableRestartsIt) {
    server.SetDefault("/v1/c", Testing::Reply(500));
    Client().OnEnable();
    EXPECT_FALSE(Client().IsTrackingSession());
    Initialize();
    FinishExchanges();
    Run(6);
    Client().OnDisable();
    EXPECT_FLOAT_EQ(BufferValue("_etm"), 0.1f);
    EXPECT_EQ(Stored("xp-metrics"), Client().MetricsBuffer().ToString());
    Client().OnEnable();
    EXPECT_TRUE(Client().IsTrackingSession());
    EXPECT_TRUE(log.Contains("[Kelvane] Restarting session tracking routine..."));
    Run(0.5);
    Client().OnDisable();  // under a second: nothing credited
    EXPECT_FLOAT_EQ(BufferValue("_etm"), 0.1f);
}

TEST_F(KelvaneClientTest, ClearDataForgetsEverything) {
    Initialize();
    FinishExchanges();
    Client().ClearData();
    EXPECT_FALSE(Client().CurrentUid());
    EXPECT_FALSE(Client().CurrentConfig());
    EXPECT_EQ(Client().MetricsBuffer().Count(), 0u);
    EXPECT_FALSE(settings.HasKey("xp-uid-app"));
    EXPECT_FALSE(settings.HasKey("xp-config-app"));
    EXPECT_TRUE(log.Contains("[Kelvane] All stored data is cleared"));
    int calls = 0;
    Client().WatchConfig(ConfigCallback([&](const KelvaneConfig&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    Client().IncrementCustomMetric("after", 1);
    Run(1);
    EXPECT_TRUE(log.Contains("[Kelvane] Should retrieve config before sending metrics"));
}

}  // namespace
}  // namespace KelvaneSdk
