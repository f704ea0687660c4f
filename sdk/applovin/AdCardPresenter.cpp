/*
 * Draws ads and banners as UI objects on one canvas that is made at first use. Present creates a
 * card, which builds its own controls in Awake, counts down in Update and ends in Close, where the
 * presenter's caller learns whether the reward was earned. The close button and the back action
 * both end in Close. Banners live apart from cards: one bar per ad unit, made when first shown and
 * afterwards recoloured and switched on or off.
 */
#include "sdk/applovin/AdCardPresenter.h"

#include <cmath>

#include "engine/ui/UiComponents.h"

namespace Sdk {

namespace {

const Engine::Color CardColor{0.08f, 0.09f, 0.12f, 0.96f};
const Engine::Color CloseColor{0.85f, 0.85f, 0.85f, 1.0f};
// The X dark on the light control, so that it reads.
const Engine::Color CloseMarkColor{0.08f, 0.09f, 0.12f, 1.0f};

// A child rectangle anchored at anchor, of the given size, offset from the anchor.
Engine::RectTransform& Rect(Engine::GameObject& object, Engine::Vector2 anchor,
                            Engine::Vector2 size, Engine::Vector2 offset = {}) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Pivot equals anchor, so the offset runs between matching points: anchor {1, 1} with offset
    // {-24, -24} puts the close control's top right corner 24 units inside the card's.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.SetAnchoredPosition(offset);
    return rect;
}

Engine::TextLabel& Label(Engine::World& world, Engine::GameObject& parent, const char* name,
                         std::string text, float size, Engine::Vector2 anchor,
                         Engine::Vector2 offset) {
    Engine::GameObject& object = world.CreateObject(name, &parent);
    // The box is half as tall again as the font: size 56 gives 900 by 84.
    Rect(object, anchor, {900.0f, size * 1.5f}, offset);
    auto& label = object.AddComponent<Engine::TextLabel>();
    label.FontSize = size;
    label.SetText(std::move(text));
    return label;
}

}  // namespace

AdCard::AdCard(double countdownSeconds, std::function<void(bool)> onClosed)
    : _remaining(countdownSeconds), _onClosed(std::move(onClosed)) {}

void AdCard::Awake() {
    Engine::World& world = GetWorld();
    Engine::GameObject& card = Object();
    auto& rect = card.AddComponent<Engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    // Full screen and opaque to the pointer, and a layer of its own: the game underneath
    // gets no taps and no keys. Back closes it only once the reward is earned; before that
    // the close control is the one way out.
    card.AddComponent<Engine::Image>().Tint = CardColor;
    card.AddComponent<Engine::ModalLayer>().OnBack = [this] {
        if (CountdownOver())
            Close();
    };

    Label(world, card, "Title", "Gravlen House Ads", 56.0f, {0.5f, 0.5f}, {0.0f, 80.0f});
    // Created empty; ShowRemaining at the end of Awake writes the first text, so this pointer must
    // be set before that call.
    _countdown = &Label(world, card, "Countdown", "", 40.0f, {0.5f, 0.5f}, {0.0f, -20.0f});

    Engine::GameObject& close = world.CreateObject("Close", &card);
    Rect(close, {1.0f, 1.0f}, {72.0f, 72.0f}, {-24.0f, -24.0f});
    close.AddComponent<Engine::Image>().Tint = CloseColor;
    close.AddComponent<Engine::Button>().OnClick().AddListener([this] { Close(); });
    Label(world, close, "X", "X", 40.0f, {0.5f, 0.5f}, {}).Tint = CloseMarkColor;
    ShowRemaining();
}

void AdCard::Update() {
    // Once the countdown is over the text is final, so later frames leave it alone.
    if (_remaining <= 0.0)
        return;
    // The last step may land below zero, which is why CountdownOver tests for zero or less.
    _remaining -= GetWorld().Time().UnscaledDeltaTime();
    ShowRemaining();
}

void AdCard::ShowRemaining() {
    if (!_countdown)
        return;
    // Rounding up keeps "0" off the screen: 4.2 left shows 5, 0.1 left shows 1, and at zero or
    // below the reward text takes over.
    _countdown->SetText(CountdownOver() ? "Reward earned"
                                        : std::to_string(static_cast<int>(std::ceil(_remaining))));
}

void AdCard::Close() {
    // A second tap, or a scripted call after a tap, must not report the ad closed twice.
    if (_closed)
        return;
    _closed = true;
    // Decided at the moment of closing: with 0.1 seconds left the reward is still lost.
    const bool earned = CountdownOver();
    GetWorld().Destroy(Object());
    if (_onClosed)
        _onClosed(earned);
}

AdCardPresenter::AdCardPresenter(Engine::World& world, double countdownSeconds)
    : _world(&world), _countdownSeconds(countdownSeconds) {}

Engine::GameObject& AdCardPresenter::Canvas() {
    if (!_canvas) {
        Engine::GameObject& canvas = _world->CreateObject(CanvasName);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SortOrder = 10000;  // above every game screen
        // Keeps the canvas, and the banners and cards under it, across scene loads.
        _world->DontDestroyOnLoad(canvas);
        _canvas = &canvas;
    }
    return *_canvas;
}

void AdCardPresenter::Present(AdFormat, const std::string&,
                              const Orvina::Integrator::NullableString&,
                              std::function<void(bool)> onClosed) {
    // Format, ad unit and placement are ignored: interstitials and rewarded ads get the same card,
    // and the caller decides what an earned reward means.
    Engine::GameObject& object = _world->CreateObject("Ad Card", &Canvas());
    _card = &object.AddComponent<AdCard>(_countdownSeconds, std::move(onClosed));
}

void AdCardPresenter::SetBannerVisible(const std::string& adUnitId, bool visible,
                                       Orvina::Integrator::MaxColor color) {
    // The lookup adds an empty handle for a new ad unit; the bar is made when that handle is empty
    // and the banner is to be shown, so hiding an unknown banner draws nothing.
    auto& banner = _banners[adUnitId];
    if (!banner) {
        if (!visible)
            return;
        Engine::GameObject& bar = _world->CreateObject("Banner " + adUnitId, &Canvas());
        Rect(bar, {0.5f, 0.0f}, {640.0f, 80.0f});
        bar.AddComponent<Engine::Image>();
        Label(*_world, bar, "Text", "Gravlen House Ads", 28.0f, {0.5f, 0.5f}, {});
        banner = &bar;
    }
    // Applied on each call, so a colour changed while the bar is hidden is in place when it shows
    // again.
    banner->GetComponent<Engine::Image>()->Tint = {color.r, color.g, color.b, color.a};
    banner->SetActive(visible);
}

bool AdCardPresenter::IsBannerShown(const std::string& adUnitId) const {
    auto it = _banners.find(adUnitId);
    return it != _banners.end() && it->second && it->second->ActiveSelf();
}

}  // namespace Sdk
