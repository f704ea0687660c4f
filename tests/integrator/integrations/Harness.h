#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "integrator/integrations/applovin/AppLovinActivator.h"
#include "integrator/integrations/applovin/MaxSdk.h"
#include "platform/Clock.h"
#include "platform/MainThreadDispatcher.h"
#include "sdk/applovin/AdPresenter.h"
#include "sdk/applovin/AppLovinMaxStandIn.h"

namespace Orvina::Integrator::Testing {

// Keeps shown ads up until the test closes them.
class ManualPresenter final : public Sdk::IAdPresenter {
public:
    void Present(Sdk::AdFormat, const std::string&, const NullableString&,
                 std::function<void(bool)> onClosed) override {
        _open.push_back(std::move(onClosed));
    }
    void SetBannerVisible(const std::string&, bool, MaxColor) override {}
    // Closes the oldest ad on screen.
    void Close(bool rewardEarned = true) {
        auto onClosed = std::move(_open.front());
        _open.erase(_open.begin());
        onClosed(rewardEarned);
    }

private:
    std::vector<std::function<void(bool)>> _open;
};

// A headless main loop on a manual clock: a dispatcher and a world, both current.
class MainLoop {
public:
    MainLoop() {
        // Let one frame cover any clock jump, so that unscaled time follows the clock.
        World.Time().SetMaximumDeltaTime(1.0e6f);
    }
    // Advances the clock and runs one frame (queue, timers, routines).
    void Frame(double seconds = 0.0) {
        Clock.AdvanceSeconds(seconds);
        World.Frame();
    }
    // Frames until the queue is empty (work posted by work included).
    void Settle() {
        for (int i = 0; i < 20 && (i == 0 || Dispatcher.PendingCount() > 0); ++i)
            Frame();
    }

    static Engine::WorldOptions Options(Platform::ManualClock& clock,
                                        Platform::MainThreadDispatcher& dispatcher) {
        Engine::WorldOptions options;
        options.Clock = &clock;
        options.Dispatcher = &dispatcher;
        return options;
    }

    Platform::ManualClock Clock;
    Platform::MainThreadDispatcher Dispatcher{Clock};
    Platform::MainThreadDispatcher::Scope DispatcherScope{Dispatcher};
    Engine::World World{Options(Clock, Dispatcher)};
    Engine::World::Scope WorldScope{World};
};

// The AppLovin stand-in installed as the process's SDK while alive, with the activator's
// process state reset on both ends.
class InstalledMaxSdk {
public:
    explicit InstalledMaxSdk(MainLoop& loop)
        : Presenter(std::make_shared<ManualPresenter>()),
          Sdk(std::make_shared<Sdk::AppLovinMaxStandIn>(loop.Dispatcher, Presenter)),
          _previous(MaxSdk::Use(Sdk)) {
        AppLovinActivator::ResetForTests();
    }
    ~InstalledMaxSdk() {
        AppLovinActivator::ResetForTests();
        MaxSdk::Use(_previous);
    }
    InstalledMaxSdk(const InstalledMaxSdk&) = delete;
    InstalledMaxSdk& operator=(const InstalledMaxSdk&) = delete;

    std::shared_ptr<ManualPresenter> Presenter;
    std::shared_ptr<Sdk::AppLovinMaxStandIn> Sdk;

    int CountCalls(const std::string& call) const {
        auto calls = Sdk->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    std::shared_ptr<MaxSdk> _previous;
};

// Serves one settings asset text, or none, to LoadDefault while alive.
class AssetScope {
public:
    explicit AssetScope(std::optional<std::string> text)
        : _previous(OrvinaIntegratorRuntimeConfig::SetAssetSource(
              std::make_shared<Source>(std::move(text)))) {}
    ~AssetScope() { OrvinaIntegratorRuntimeConfig::SetAssetSource(_previous); }
    AssetScope(const AssetScope&) = delete;
    AssetScope& operator=(const AssetScope&) = delete;

private:
    class Source final : public ITextAssetSource {
    public:
        explicit Source(std::optional<std::string> text) : _text(std::move(text)) {}
        std::optional<std::string> LoadText(const std::string&) override { return _text; }

    private:
        std::optional<std::string> _text;
    };
    std::shared_ptr<ITextAssetSource> _previous;
};

inline std::shared_ptr<OrvinaIntegratorRuntimeConfig> AppLovinConfig(
    const std::string& interstitial, const std::string& rewarded, const std::string& banner = "") {
    auto config = std::make_shared<OrvinaIntegratorRuntimeConfig>();
    config->AppLovin().SetInterstitialAdUnitId(interstitial);
    config->AppLovin().SetRewardedAdUnitId(rewarded);
    config->AppLovin().SetBannerAdUnitId(banner);
    return config;
}

}  // namespace Orvina::Integrator::Testing
