#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// Logs the pointer events it receives, prefixed by its object's name.
class PointerLog final : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler,
                         public IDragHandler {
public:
    explicit PointerLog(Log* log) : _log(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
    void OnDrag(const PointerEventData&) override { Add("drag"); }
    void OnEndDrag(const PointerEventData&) override { Add("end"); }

private:
    void Add(const char* what) { _log->push_back(Object().Name() + " " + what); }
    Log* _log;
};

// How each kind of layer is built and what back does on it.
struct Kind {
    const char* Name;
    bool FullScreen;     // else a panel on the right half
    bool HasBackButton;  // a close, No or OK button that back clicks
    bool BackByCode;     // OnBack set by code (skip, close)
    bool OutsidePress;   // a press beside it counts as back
    bool BackCloses;     // false: back does nothing (an ad before its end)
};

const Kind Kinds[] = {
    {"ad card", true, false, true, false, false},     {"dialog", true, true, false, false, true},
    {"panel", false, true, false, true, true},        {"story", true, false, true, false, true},
    {"hint with OK", true, true, false, false, true},
};

// Anchored from min to max of its parent, drawn as an image that takes the pointer.
GameObject& AnchoredBox(World& world, GameObject& parent, const char* name, Vector2 min,
                        Vector2 max) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.AnchorMin = min;
    rect.AnchorMax = max;
    rect.SizeDelta = {0, 0};
    o.AddComponent<Image>();
    return o;
}

// A screen with a button, a held pedal key, a drag area and a back key of its own, and a
// layer of the given kind over it on a canvas above.
class ModalLayerTest : public ::testing::TestWithParam<Kind> {
protected:
    ModalLayerTest()
        : _input(_world.AddSystem(std::make_unique<InputSystem>())),
          _ui(_world.AddSystem(std::make_unique<UiSystem>())) {
        GameObject& screen = Canvas("Screen", 0);
        GameObject& under = Box(screen, "Under", {0, 0}, {1, 1});
        under.AddComponent<PointerLog>(&_log);
        Key(_pedal, "Keyboard/W", under, "pedal");
        Key(_screenBack, "Keyboard/Escape", under, "screen back");

        const Kind& kind = GetParam();
        _layer = &Box(Canvas("Layers", 10), "Layer",
                      kind.FullScreen ? Vector2{0, 0} : Vector2{0.5f, 0}, {1, 1});
        _layer->SetActive(false);
        auto& layer = _layer->AddComponent<ModalLayer>();
        layer.BackOnOutsidePress = kind.OutsidePress;
        GameObject& close = Box(*_layer, "Close", {0.9f, 0.9f}, {1, 1});
        close.AddComponent<PointerLog>(&_log);
        auto& button = close.AddComponent<Button>();
        Key(_closeKey, "Keyboard/Return", close, "close key");
        if (kind.HasBackButton) {
            layer.BackButton = &button;
            button.OnClick().AddListener([this] { Close("button"); });
        }
        if (kind.BackByCode)
            layer.OnBack = [this, closes = kind.BackCloses] {
                if (closes)
                    Close("code");
            };
    }

    GameObject& Canvas(const char* name, int order) {
        GameObject& c = _world.CreateObject(name);
        c.AddComponent<RectTransform>();
        c.AddComponent<Engine::Canvas>().SortOrder = order;
        return c;
    }
    GameObject& Box(GameObject& parent, const char* name, Vector2 min, Vector2 max) {
        return AnchoredBox(_world, parent, name, min, max);
    }
    void Key(InputAction& action, const char* control, GameObject& owner, std::string name) {
        action.Bindings = {control};
        action.Owner = &owner;
        action.AddPerformed([this, name](const auto&) { _log.push_back(name + " on"); });
        action.AddReleased([this, name](const auto&) { _log.push_back(name + " off"); });
        action.Enable(&_input);
    }
    void Close(const char* how) {
        _log.push_back(std::string("closed by ") + how);
        _layer->SetActive(false);
    }
    Log TakeLog() { return std::exchange(_log, {}); }

    World _world;
    InputSystem& _input;
    UiSystem& _ui;
    InputAction _pedal, _screenBack, _closeKey;
    GameObject* _layer = nullptr;
    Log _log;
};

// Screen points: the left half lies outside every layer, the right half inside all.
const Vector2 Left{200, 360};
const Vector2 Right{900, 200};

TEST_P(ModalLayerTest, NothingUnderTheLayerReactsAndBackAnswersOnlyIt) {
    const Kind& kind = GetParam();
    // A held pedal and a finger dragging the screen when the layer comes up: both let go.
    _input.Press("Keyboard/W");
    _ui.PointerDown(0, Left);
    _ui.PointerMove(0, Left + Vector2{40, 0});
    TakeLog();
    _layer->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"pedal off", "Under up", "Under end"}));
    _ui.PointerMove(0, Left + Vector2{80, 0});
    _ui.PointerUp(0, Left + Vector2{80, 0});
    _input.Release("Keyboard/W");
    EXPECT_EQ(TakeLog(), (Log{"pedal off"}));  // releases go out, harmlessly

    // Keys, taps and drags under it do nothing.
    _input.Press("Keyboard/W");
    _input.Release("Keyboard/W");
    EXPECT_EQ(TakeLog(), (Log{"pedal off"}));
    _ui.PointerDown(0, Right);
    _ui.PointerMove(0, Right + Vector2{0, -60});
    _ui.PointerUp(0, Right + Vector2{0, -60});
    EXPECT_EQ(TakeLog(), Log{}) << "a drag on the layer is the layer's";
    _ui.Scroll(Right, {0, 1});

    // Back answers the layer, never the screen's own back key.
    _input.Press("Keyboard/Escape");
    _input.Release("Keyboard/Escape");
    Log expected;
    if (kind.BackCloses)
        expected.push_back(kind.HasBackButton ? "closed by button" : "closed by code");
    expected.push_back("screen back off");
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(_layer->ActiveSelf(), !kind.BackCloses);

    if (_layer->ActiveSelf()) {
        // The layer's own keys still work while it is up.
        _input.Press("Keyboard/Return");
        EXPECT_EQ(TakeLog(), (Log{"close key on"}));
        _input.Release("Keyboard/Return");
        TakeLog();
        // A press outside a panel closes it and goes no further.
        _ui.PointerDown(0, Left);
        _ui.PointerUp(0, Left);
        EXPECT_EQ(TakeLog(), kind.OutsidePress ? Log{"closed by button"} : Log{});
        _layer->SetActive(false);
        TakeLog();
    }
    // Gone: the screen takes its keys and taps again.
    _input.Press("Keyboard/Escape");
    _ui.PointerDown(0, Left);
    _ui.PointerUp(0, Left);
    EXPECT_EQ(TakeLog(), (Log{"screen back on", "Under down", "Under up", "Under click"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModalLayerTest, ::testing::ValuesIn(Kinds), [](const auto& info) {
    std::string name = info.param.Name;
    std::erase(name, ' ');
    return name;
});

// A layer shown over another: back and taps reach only the top one, then the one below.
TEST(ModalStackTest, BackClosesOnlyTheTopLayer) {
    World world;
    InputSystem& input = world.AddSystem(std::make_unique<InputSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    Log log;
    auto layer = [&](const char* name, int order) -> GameObject& {
        GameObject& c = world.CreateObject(name);
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>().SortOrder = order;
        c.SetActive(false);
        c.AddComponent<ModalLayer>().OnBack = [&log, &c] {
            log.push_back(c.Name());
            c.SetActive(false);
        };
        return c;
    };
    GameObject& ad = layer("ad", 100);
    GameObject& dialog = layer("dialog", 0);
    ad.SetActive(true);
    dialog.SetActive(true);  // shown later, but under the ad's canvas
    EXPECT_EQ(world.Modals().Top(), &ad);
    input.Press("Keyboard/Escape");
    input.Release("Keyboard/Escape");
    EXPECT_EQ(log, (Log{"ad"}));
    input.Press("Keyboard/Escape");
    EXPECT_EQ(log, (Log{"ad", "dialog"}));
    EXPECT_TRUE(world.Modals().IsEmpty());
}

// A panel may leave some of the screen's controls live beside it: they take taps and keys
// (back excepted), the rest of the screen still only closes it.
TEST(ModalStackTest, ControlsBesideAPanelStayLive) {
    World world;
    InputSystem& input = world.AddSystem(std::make_unique<InputSystem>());
    UiSystem& ui = world.AddSystem(std::make_unique<UiSystem>());
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto box = [&](const char* name, Vector2 min, Vector2 max) -> GameObject& {
        return AnchoredBox(world, canvas, name, min, max);
    };
    Log log;
    GameObject& route = box("Route", {0, 0}, {0.2f, 0.2f});
    route.AddComponent<Button>().OnClick().AddListener([&] { log.push_back("route"); });
    InputAction key{"Route", {"Keyboard/R"}};
    key.Owner = &route;
    key.AddPerformed([&](const auto&) { log.push_back("route key"); });
    key.Enable(&input);
    InputAction leave{"Leave", {"Keyboard/Escape"}};  // the screen's back, beside the panel
    leave.Owner = &route;
    leave.AddPerformed([&](const auto&) { log.push_back("left"); });
    leave.Enable(&input);
    GameObject& panel = box("Panel", {0.5f, 0}, {1, 1});
    panel.SetActive(false);
    auto& layer = panel.AddComponent<ModalLayer>();
    layer.BackOnOutsidePress = true;
    layer.Beside = {Handle<GameObject>(&route)};
    layer.OnBack = [&] {
        log.push_back("closed");
        panel.SetActive(false);
    };
    panel.SetActive(true);
    ui.PointerDown(0, {100, 50});
    ui.PointerUp(0, {100, 50});
    input.Press("Keyboard/R");
    EXPECT_EQ(log, (Log{"route", "route key"}));
    ui.PointerDown(0, {400, 500});  // the map beside the panel
    EXPECT_EQ(log, (Log{"route", "route key", "closed"}));
    // Back answers the panel, not a control beside it.
    panel.SetActive(true);
    input.Press("Keyboard/Escape");
    EXPECT_EQ(log, (Log{"route", "route key", "closed", "closed"}));
}

}  // namespace
}  // namespace Engine
