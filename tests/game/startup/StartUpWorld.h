#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "game/src/startup/Bootstrap.h"
#include "integrator/integrations/adjust/AdjustActivator.h"
#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/integrations/firebase/FirebaseAnalyticsAdapter.h"
#include "platform/Clock.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Settings.h"
#include "sdk/adjust/AdjustStandIn.h"
#include "sdk/applovin/AppLovinMaxStandIn.h"
#include "sdk/firebase/FirebaseStandIn.h"
#include "tests/integrator/integrations/Harness.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/RunUntil.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// A country lookup on 127.0.0.1 answering GET /json with a set status and body, after a
// set delay (cut short when the server goes).
class LookupServer {
public:
    LookupServer() {
        // Runs on a thread of the HTTP library, not the test's. The request is counted before the
        // wait, so Requests() rises when a request arrives, not when it is answered.
        _server.Get("/json", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            std::unique_lock lock(_mutex);
            // Returns after Delay or as soon as _stopping is set, whichever comes first; the
            // answer is filled in either way. Status, Location and Body are read only after the
            // wait, Delay before it.
            _released.wait_for(lock, Delay, [this] { return _stopping; });
            response.status = Status;
            if (!Location.empty())
                response.set_header("Location", Location);
            response.set_content(Body, "application/json");
        });
        // Binding before the thread starts means the port is already known, and Address() valid,
        // once the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() has an effect only on a running server. Without this wait, a server destroyed at
        // once could miss its stop and leave the destructor stuck in join().
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LookupServer() {
        {
            // The flag changes under the mutex so that a handler between testing it and going to
            // sleep cannot miss the notification.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        // Handlers must be released first: the listening thread finishes only after its running
        // handlers do, so a long Delay would otherwise hold up join().
        _server.stop();
        _thread.join();
    }
    // The handler and the thread both capture this, so the object must stay at one address.
    LookupServer(const LookupServer&) = delete;
    LookupServer& operator=(const LookupServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Requests() const { return _requests; }

    int Status = 200;
    std::string Body = R"({"country":"DE"})";
    std::chrono::milliseconds Delay{0};
    std::string Location;  // sent when set

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Raised on handler threads and read by the test, hence atomic.
    std::atomic<int> _requests{0};
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
};

// The shipped settings asset with test ad units and the given Adjust section.
inline std::string AssetWith(const std::string& adjust, bool adUnits = true) {
    const std::string units = adUnits ? R"("_interstitialAdUnitId": "test-inter",
                                           "_rewardedAdUnitId": "test-rewarded")"
                                      : R"("_interstitialAdUnitId": "", "_rewardedAdUnitId": "")";
    // adjust is pasted in as raw JSON, so it must be a complete object. With adUnits false the two
    // id keys are still present, but empty.
    return R"({"_appLovin": {)" + units + R"(}, "_adjust": )" + adjust + "}";
}
inline const std::string NoAdjust = R"({"_appToken": ""})";
inline const std::string AdjustWithRevenue =
    R"({"_appToken": "app-token", "_revenueEventToken": "rev-token", "_sendAdRevenue": true})";

// A main loop on a manual clock with silent audio, settings in memory and the three SDK
// stand-ins installed as the process's SDKs (shown ads stay up until the presenter closes
// them), the libraries' process state fresh, the settings asset given here and the
// service settings taken from an environment that the test sets.
class StartUpWorld {
public:
    // assetsRoot: the world's assets folder; settingsFile: where its settings are kept (both
    // none by default: in memory).
    explicit StartUpWorld(std::optional<std::string> asset = AssetWith(NoAdjust),
                          std::filesystem::path assetsRoot = {},
                          std::filesystem::path settingsFile = {})
        : Asset(std::move(asset)),
          Store(std::move(settingsFile)),
          _assetsRoot(std::move(assetsRoot)) {
        // Lifts the limit on a frame's delta time, so a long step such as Frame(30.0) is not cut
        // short.
        World.Time().SetMaximumDeltaTime(1.0e6f);
        // The world owns the audio system; Audio is only a borrowed pointer to it.
        Audio = &World.AddSystem(
            std::make_unique<Engine::AudioSystem>(std::make_unique<Engine::NullAudioBackend>()));
        ResetLibraries();
        // Use hands back the SDK installed until now, which the destructor needs to restore it.
        _previousMax = Orvina::Integrator::MaxSdk::Use(AppLovin);
        _previousAdjust = Orvina::Integrator::AdjustSdk::Use(Adjust);
        _previousFirebase = Orvina::Integrator::FirebaseSdk::Use(Firebase);
    }
    ~StartUpWorld() {
        World.ApplicationQuit();
        Orvina::Integrator::FirebaseSdk::Use(_previousFirebase);
        Orvina::Integrator::AdjustSdk::Use(_previousAdjust);
        Orvina::Integrator::MaxSdk::Use(_previousMax);
        ResetLibraries();
    }
    StartUpWorld(const StartUpWorld&) = delete;
    StartUpWorld& operator=(const StartUpWorld&) = delete;

    // Creates the start-up object; it starts on the next frame.
    Bootstrap& Create() { return World.CreateObject("Bootstrap").AddComponent<Bootstrap>(); }
    void Frame(double seconds = 1.0 / 60.0) {
        // The clock moves before the frame runs, so the frame already sees the new time.
        Clock.AdvanceSeconds(seconds);
        World.Frame();
    }
    // Creates the start-up object and runs until its wiring has ended.
    Bootstrap& Start() {
        Bootstrap& bootstrap = Create();
        // A handle rather than the reference, because the object could be destroyed while frames
        // run; the condition then stays false instead of touching a dead object.
        const Engine::Handle<Bootstrap> handle(bootstrap);
        // EXPECT, not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // After a failure the caller still gets the reference back.
        EXPECT_TRUE(RunUntilInRealTime(
            *this, [handle] { return handle && handle->Wiring().IsCompleted(); }));
        return bootstrap;
    }
    // A few frames, for queued SDK callbacks.
    void Settle() {
        // Ten default frames move the clock by about 0.17 s.
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    int CountCalls(const std::string& call) const {
        // Counts whole-string matches only; a call recorded with other arguments in its text is
        // not counted.
        const auto calls = AppLovin->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    static void ResetLibraries() {
        Orvina::Integrator::AppLovinActivator::ResetForTests();
        Orvina::Integrator::AdjustActivator::ResetForTests();
        Orvina::Integrator::FirebaseAnalyticsAdapter::ResetForTests();
    }

    LanguageOverride Language{"English"};
    ScopedEnvironment LookupAddress{"GRAVLEN_COUNTRY_LOOKUP_URL", std::nullopt};
    ScopedEnvironment MetricsAddress{"GRAVLEN_METRICS_URL", std::nullopt};
    ScopedEnvironment AppId{"GRAVLEN_METRICS_APP_ID", std::nullopt};
    ScopedEnvironment AppSecret{"GRAVLEN_METRICS_APP_SECRET", std::nullopt};
    FreshGameState State;
    Orvina::Integrator::Testing::AssetScope Asset;
    // The dispatcher and the world hold on to this clock, so it is declared before them and
    // destroyed after them.
    Platform::ManualClock Clock;
    Platform::MainThreadDispatcher Dispatcher{Clock};
    Platform::MainThreadDispatcher::Scope DispatcherScope{Dispatcher};
    Platform::SettingsStore Store;

private:
    // Declared here, ahead of World, because World's initializer reads it; moved down to the other
    // private members, it would be read before it is constructed.
    std::filesystem::path _assetsRoot;

public:
    Engine::World World{Options(Clock, Dispatcher, Store, _assetsRoot)};
    Engine::World::Scope WorldScope{World};
    Engine::AudioSystem* Audio = nullptr;
    std::shared_ptr<Orvina::Integrator::Testing::ManualPresenter> Presenter =
        std::make_shared<Orvina::Integrator::Testing::ManualPresenter>();
    // Takes Dispatcher and Presenter, so it has to follow both.
    std::shared_ptr<Sdk::AppLovinMaxStandIn> AppLovin =
        std::make_shared<Sdk::AppLovinMaxStandIn>(Dispatcher, Presenter);
    std::shared_ptr<Sdk::AdjustStandIn> Adjust = std::make_shared<Sdk::AdjustStandIn>();
    std::shared_ptr<Sdk::FirebaseStandIn> Firebase = std::make_shared<Sdk::FirebaseStandIn>();

private:
    static Engine::WorldOptions Options(Platform::ManualClock& clock,
                                        Platform::MainThreadDispatcher& dispatcher,
                                        Platform::SettingsStore& store,
                                        const std::filesystem::path& assetsRoot) {
        Engine::WorldOptions options;
        options.AssetsRoot = assetsRoot;
        // The options carry plain addresses, so the clock, dispatcher and store must outlive the
        // world.
        options.Clock = &clock;
        options.Dispatcher = &dispatcher;
        options.Settings = &store;
        return options;
    }

    std::shared_ptr<Orvina::Integrator::MaxSdk> _previousMax;
    std::shared_ptr<Orvina::Integrator::AdjustSdk> _previousAdjust;
    std::shared_ptr<Orvina::Integrator::FirebaseSdk> _previousFirebase;
};

}  // namespace Gravlen::Testing
