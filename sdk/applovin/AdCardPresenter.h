#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "sdk/applovin/AdPresenter.h"

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

namespace Sdk {

// One shown ad: a full-screen card with a countdown and a close control. Counts real time,
// since game time stops while an ad is up. The reward is earned once the countdown is over;
// closing earlier forfeits it.
class AdCard final : public Engine::Component {
public:
    AdCard(double countdownSeconds, std::function<void(bool rewardEarned)> onClosed);
    // The close control's action; also for scripted runs.
    void Close();
    bool CountdownOver() const { return _remaining <= 0.0; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowRemaining();

    double _remaining;
    std::function<void(bool)> _onClosed;
    Engine::TextLabel* _countdown = nullptr;
    bool _closed = false;
};

// The window build's presenter: ads as cards on a canvas of their own above the game's, the
// banner as a bar at the bottom centre.
class AdCardPresenter final : public IAdPresenter {
public:
    static constexpr double DefaultCountdownSeconds = 5.0;
    static constexpr const char* CanvasName = "[Sdk] AppLovin Stand-in Ads";

    explicit AdCardPresenter(Engine::World& world,
                             double countdownSeconds = DefaultCountdownSeconds);

    void Present(AdFormat format, const std::string& adUnitId,
                 const Orvina::Integrator::NullableString& placement,
                 std::function<void(bool rewardEarned)> onClosed) override;
    void SetBannerVisible(const std::string& adUnitId, bool visible,
                          Orvina::Integrator::MaxColor color) override;

    // The card on screen, or null.
    AdCard* OpenCard() const { return _card.Get(); }
    bool IsBannerShown(const std::string& adUnitId) const;

private:
    Engine::GameObject& Canvas();

    Engine::World* _world;
    double _countdownSeconds;
    Engine::Handle<Engine::GameObject> _canvas;
    Engine::Handle<AdCard> _card;
    std::map<std::string, Engine::Handle<Engine::GameObject>> _banners;
};

}  // namespace Sdk
