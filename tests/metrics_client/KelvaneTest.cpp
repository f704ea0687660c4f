#include "metrics_client/Kelvane.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "metrics_client/KelvaneClientComponent.h"
#include "metrics_client/KelvaneObjectEnable.h"
#include "platform/Log.h"
#include "tests/metrics_client/TestServer.h"

namespace KelvaneSdk {
namespace {

using Testing::Reply;

// The main thread's queue outlives every test's world: the facade captures it once.
Platform::MainThreadDispatcher& MainQueue() {
    static Platform::MainThreadDispatcher dispatcher;
    return dispatcher;
}

class KelvaneTest : public ::testing::Test {
protected:
    KelvaneTest() {
        server.SetDefault("/v1/c", Reply(200, "{}", {{"xp-uid", "u-1"}}));
        server.SetDefault("/v1/i", Reply(200));
        KelvaneSettings kelvane;
        kelvane.BaseAddress = server.BaseUrl();
        kelvane.Device = Platform::DeviceFacts();
        kelvane.Http = &http;
        Kelvane::Configure(kelvane);
        Kelvane::InitializeMainThread();
    }

    Engine::World& World() { return *_world; }

    // Frames until the client has every reply.
    void FinishExchanges() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            World().Frame();
        } while (Kelvane::GetInstance() && Kelvane::GetInstance()->HasExchangeInFlight() &&
                 std::chrono::steady_clock::now() < deadline);
    }

    Platform::LogCapture log;
    Testing::TestServer server;
    Platform::ManualClock clock;
    Platform::SettingsStore settings;
    Platform::HttpClient http;

private:
    std::unique_ptr<Engine::World> _world = std::make_unique<Engine::World>(
        Engine::WorldOptions{&clock, &MainQueue(), &settings, {}, 1});
    Engine::World::Scope _worldScope{*_world};
    Platform::MainThreadDispatcher::Scope _queueScope{MainQueue()};
};

struct SecondCallCase {
    KelvaneClient::LogLevel Level;
    bool Warned;
};

TEST_F(KelvaneTest, TwoInitializeCallsMakeOneClientAndTheSecondSetsTheLevel) {
    const SecondCallCase cases[] = {{KelvaneClient::LogLevel::Warning, true},
                                    {KelvaneClient::LogLevel::Error, false}};
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    KelvaneClient* first = Kelvane::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_NE(World().FindObject("[Kelvane Client]"), nullptr);
    for (const auto& c : cases) {
        log.Clear();
        Kelvane::Initialize("app", "secret", c.Level);
        EXPECT_EQ(Kelvane::GetInstance(), first);
        EXPECT_EQ(first->CurrentLogLevel, c.Level);
        EXPECT_EQ(log.Contains("[Kelvane] Client is already initialized"), c.Warned);
    }
    FinishExchanges();
    EXPECT_EQ(server.Requests("/v1/c").size(), 1u);
}

TEST_F(KelvaneTest, CallsFromAnotherThreadRunOnTheMainThreadInOrder) {
    std::thread worker([] {
        EXPECT_FALSE(Kelvane::IsMainThread());
        Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Debug);
        Kelvane::LogAdImpression("MAX", "Net", "Banner", 0.25);
    });
    worker.join();
    EXPECT_EQ(Kelvane::GetInstance(), nullptr);
    World().Frame();
    KelvaneClient* client = Kelvane::GetInstance();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->IsInitialized());
    // recorded after the initialisation, so kept
    EXPECT_EQ(client->MetricsBuffer().Value(
                  "_adr{_adFormat=\"Banner\",_adNetwork=\"Net\",_adPlatform=\"MAX\"}"),
              0.25f);
    FinishExchanges();
}

TEST_F(KelvaneTest, UnwatchBeforeAnyClientCreatesNone) {
    Kelvane::UnwatchConfig(ConfigCallback([](const KelvaneConfig&) {}));
    EXPECT_EQ(Kelvane::GetInstance(), nullptr);
    EXPECT_EQ(World().FindObject("[Kelvane Client]"), nullptr);
}

TEST_F(KelvaneTest, DestroyedClientIsReplacedByAFreshOne) {
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    FinishExchanges();
    World().Destroy(*World().FindObject("[Kelvane Client]"));
    World().Frame();
    EXPECT_EQ(Kelvane::GetInstance(), nullptr);

    Kelvane::LogAdImpression("MAX", "Net", "Banner", 1.0);
    KelvaneClient* fresh = Kelvane::GetInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsInitialized());
    EXPECT_EQ(fresh->MetricsBuffer().Count(), 2u);
    EXPECT_NE(World().FindObject("[Kelvane Client]"), nullptr);
    settings.DeleteKey("xp-metrics-app");
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    EXPECT_EQ(fresh->MetricsBuffer().ToString(), "_s 1\n");
    FinishExchanges();
}

TEST_F(KelvaneTest, PostedCallThatFailsIsLoggedAndSwallowed) {
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    std::thread worker([] {
        Kelvane::WatchConfig(ConfigCallback(
            [](const KelvaneConfig&) { throw std::runtime_error("listener broke"); }));
    });
    worker.join();
    World().Frame();
    EXPECT_TRUE(log.Contains("listener broke"));
    FinishExchanges();
}

TEST_F(KelvaneTest, ClientPlacedInTheSceneIsAdopted) {
    auto& object = World().CreateObject("placed");
    auto& placed = object.AddComponent<KelvaneClientComponent>();
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    EXPECT_EQ(Kelvane::GetInstance(), &placed.Client());
    EXPECT_EQ(World().FindObject("[Kelvane Client]"), nullptr);
    FinishExchanges();
}

TEST_F(KelvaneTest, ClientStepsEngagementAndPausesWithTheRuntime) {
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    FinishExchanges();
    for (int frame = 0; frame < 16 * 4; ++frame) {
        clock.AdvanceSeconds(0.25);
        World().Frame();
    }
    World().ApplicationPause(true);
    KelvaneClient* client = Kelvane::GetInstance();
    EXPECT_FALSE(client->IsTrackingSession());
    World().ApplicationPause(false);
    EXPECT_TRUE(client->IsTrackingSession());
    FinishExchanges();
}

struct ShowCase {
    const char* Config;
    bool Shown;
};

TEST_F(KelvaneTest, ObjectEnableFollowsItsBooleanKey) {
    const ShowCase cases[] = {
        {R"({"show":true})", true},    {R"({"show":false})", false}, {R"({"other":true})", false},
        {R"({"show":"true"})", false}, {R"({"show":1})", false},
    };
    server.SetDefault("/v1/c", Reply(500));
    for (const auto& c : cases) {
        settings.SetString("xp-config-app", c.Config);
        auto& object = World().CreateObject("banner");
        object.AddComponent<KelvaneObjectEnable>().ConfigKey = "show";
        // Registered before the client starts: keeps its authored state until then.
        EXPECT_TRUE(object.ActiveSelf());
        Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
        EXPECT_EQ(object.ActiveSelf(), c.Shown) << c.Config;
        FinishExchanges();
        World().Destroy(object);
        World().Destroy(*World().FindObject("[Kelvane Client]"));
        World().Frame();
    }
}

TEST_F(KelvaneTest, ObjectEnableHiddenByOneConfigurationIsShownByTheNext) {
    settings.SetString("xp-config-app", R"({"show":false})");
    server.SetDefault("/v1/c", Reply(200, R"({"show":true})", {{"xp-uid", "u-1"}}));
    auto& object = World().CreateObject("banner");
    object.AddComponent<KelvaneObjectEnable>().ConfigKey = "show";
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    EXPECT_FALSE(object.ActiveSelf());
    FinishExchanges();
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(KelvaneTest, ObjectEnableCreatedLaterTakesTheCurrentConfigurationAtOnce) {
    settings.SetString("xp-config-app", R"({"show":false})");
    server.SetDefault("/v1/c", Reply(500));
    Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
    auto& parent = World().CreateObject("panel");
    parent.SetActive(false);
    auto& object = World().CreateObject("banner", &parent);
    object.AddComponent<KelvaneObjectEnable>().ConfigKey = "show";
    parent.SetActive(true);  // awakes, registers and is told at once
    EXPECT_FALSE(object.ActiveSelf());
    World().Destroy(object);
    World().Frame();
    // destroyed: no longer told
    FinishExchanges();
}

}  // namespace
}  // namespace KelvaneSdk

namespace KelvaneSdk {
namespace {

// A process of its own: the facade has captured no main thread there.
TEST(KelvaneDeathTest, WithoutAMainThreadQueueCallsAreDroppedWithAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Platform::LogCapture log;
            Kelvane::Initialize("app", "secret", KelvaneClient::LogLevel::Info);
            const bool logged = log.Contains(
                "[Kelvane] Cannot dispatch to main thread: SynchronizationContext is null. Make "
                "sure Kelvane is initialized from the main thread.");
            std::_Exit(logged && Kelvane::GetInstance() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace KelvaneSdk
