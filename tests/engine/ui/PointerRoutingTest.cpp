/*
 * Feeds presses, moves and releases into a UiSystem and checks which elements hear about them, and
 * in what order. The fixture builds a world with one canvas; Box adds rectangles whose Recorder,
 * if asked for, appends to the log that the fixture owns. A test taps or drags at screen points,
 * then compares what TakeLog hands back. Until SetScreenSize is called, screen pixels and canvas
 * units coincide; at 2560 x 1440 one canvas unit covers two pixels. No test runs a frame, so the
 * hits have to come out right without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Writes what it receives into a shared log, prefixed by its object's name.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    // The log is borrowed: it must stay at the same address for as long as the component can
    // receive events.
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(const PointerEventData&) override {
        _log->push_back(Object().Name() + " down");
    }
    void OnPointerUp(const PointerEventData&) override { _log->push_back(Object().Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override {
        _log->push_back(Object().Name() + " click");
    }

private:
    std::vector<std::string>* _log;
};

// Logs the x of begin and drag positions, cut to an int, so a test can tell which move caused
// which entry.
class DragRecorder final : public Component, public IDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnBeginDrag(const PointerEventData& e) override {
        _log->push_back(Object().Name() + " begin " +
                        std::to_string(static_cast<int>(e.Position.x)));
    }
    void OnDrag(const PointerEventData& e) override {
        _log->push_back(Object().Name() + " drag " +
                        std::to_string(static_cast<int>(e.Position.x)));
    }
    void OnEndDrag(const PointerEventData&) override { _log->push_back(Object().Name() + " end"); }

private:
    std::vector<std::string>* _log;
};

// Lets the pointer through inside a window rectangle.
class WindowFilter final : public Component, public IHitFilter {
public:
    explicit WindowFilter(const RectTransform* window) : _window(window) {}
    // The answer is inverted: a point inside the window is not valid for the filtered element, so
    // the pointer goes on to what lies below.
    bool IsRaycastLocationValid(Vector2 p, const Camera* camera) const override {
        return !_window->ContainsScreenPoint(p, camera);
    }

private:
    const RectTransform* _window;
};

class PointerRoutingTest : public ::testing::Test {
protected:
    // _ui binds to what AddSystem returns, so _world has to be declared before it: members are
    // built in declaration order.
    PointerRoutingTest() : _ui(_world.AddSystem(std::make_unique<UiSystem>())) {
        _canvas = &NewCanvas("Canvas", 0);
    }

    GameObject& NewCanvas(const char* name, int order) {
        GameObject& c = _world.CreateObject(name);
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>().SortOrder = order;
        return c;
    }

    // A rectangle from (x, y) of size w x h in its parent, drawn as an image.
    GameObject& Box(GameObject& parent, const char* name, float x, float y, float w, float h,
                    bool record = true) {
        GameObject& o = _world.CreateObject(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        // With anchors and pivot in the lower left corner, the size delta is the whole size and
        // (x, y) places the rectangle's own lower left corner.
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.SizeDelta = {w, h};
        o.SetLocalPosition({x, y, 0});
        o.AddComponent<Image>();
        // Left out for elements that carry a Button or a DragRecorder, or just have to block or
        // clip, to keep their events out of the log.
        if (record)
            o.AddComponent<Recorder>(&_log);
        return o;
    }

    void Tap(Vector2 p) {
        _ui.PointerDown(0, p);
        _ui.PointerUp(0, p);
    }
    // One move carries the whole distance, so a drag past the threshold gives one begin and one
    // drag entry.
    void Drag(Vector2 from, Vector2 to) {
        _ui.PointerDown(0, from);
        _ui.PointerMove(0, to);
        _ui.PointerUp(0, to);
    }
    // Empties the log in place: the next check sees just the later events, and the recorders'
    // pointers stay valid.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    World _world;
    UiSystem& _ui;
    GameObject* _canvas;
    std::vector<std::string> _log;
};

using Log = std::vector<std::string>;

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    Box(*_canvas, "A", 0, 0, 100, 100);
    Box(*_canvas, "B", 200, 0, 100, 100);
    Tap({50, 50});
    EXPECT_EQ(TakeLog(), (Log{"A down", "A up", "A click"}));
    // Released over another element: the press still gets its release, nobody a click.
    _ui.PointerDown(0, {50, 50});
    _ui.PointerUp(0, {250, 50});
    EXPECT_EQ(TakeLog(), (Log{"A down", "A up"}));
    Tap({150, 50});  // between them
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerRoutingTest, TopmostElementTakesThePointer) {
    Box(*_canvas, "Under", 0, 0, 100, 100);
    Box(*_canvas, "Over", 50, 50, 100, 100);  // later siblings draw on top
    GameObject& high = NewCanvas("High", 5);
    Box(high, "Popup", 0, 0, 60, 60);
    NewCanvas("Low", -5);
    // (25, 75) is above Popup's 60 units and left of Over, so Under gets it. (75, 75) lies in both
    // Under and Over, and the later sibling wins. At (25, 25) Popup beats Under through its
    // canvas's SortOrder, 5 against 0. (125, 125) is in Over alone.
    const std::pair<Vector2, const char*> cases[] = {
        {{25, 75}, "Under"}, {{75, 75}, "Over"}, {{25, 25}, "Popup"}, {{125, 125}, "Over"}};
    for (const auto& [at, expected] : cases) {
        Tap(at);
        EXPECT_EQ(TakeLog().back(), std::string(expected) + " click") << at.x << "," << at.y;
    }
}

TEST_F(PointerRoutingTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
    GameObject& a = Box(*_canvas, "A", 0, 0, 400, 100);
    a.AddComponent<DragRecorder>(&_log);
    Drag({50, 50}, {55, 50});  // under the 10-pixel threshold: still a click
    EXPECT_EQ(TakeLog(), (Log{"A down", "A up", "A click"}));

    // From 50 to 62 is 12 pixels, past the threshold. That same move gives both the begin and the
    // first drag, and begin reports 62, not the press position. On release, up comes before end
    // and no click follows.
    _ui.PointerDown(0, {50, 50});
    _ui.PointerMove(0, {62, 50});
    _ui.PointerMove(0, {90, 50});
    EXPECT_TRUE(_ui.Router().IsDragging(0));
    _ui.PointerUp(0, {90, 50});
    EXPECT_EQ(TakeLog(), (Log{"A down", "A begin 62", "A drag 62", "A drag 90", "A up", "A end"}));
}

TEST_F(PointerRoutingTest, DragsBubbleToTheNearestAncestorThatHandlesThem) {
    GameObject& list = Box(*_canvas, "List", 0, 0, 300, 300, false);
    list.AddComponent<DragRecorder>(&_log);
    // Row covers y 0 to 50 of List and lies on top of it, so the press at (20, 20) hits Row; the
    // drag then goes up to List, whose DragRecorder handles it.
    GameObject& row = Box(list, "Row", 0, 0, 300, 50, false);
    auto& button = row.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    Drag({20, 20}, {20, 120});  // starts on the row: the list scrolls, the row does not click
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(TakeLog(), (Log{"List begin 20", "List drag 20", "List end"}));
    // The drag has ended the button's press, yet a later tap with the same pointer must click
    // again.
    EXPECT_FALSE(button.IsPressed());
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, HitFilterLetsThePointerThroughWhereItSaysNo) {
    Box(*_canvas, "Below", 0, 0, 300, 300);
    GameObject& overlay = Box(*_canvas, "Overlay", 0, 0, 1280, 720);
    // The window stretches over the middle of a 200 x 200 frame at (50, 50): (100..200).
    GameObject& frame = _world.CreateObject("Frame", &overlay);
    auto& frameRect = frame.AddComponent<RectTransform>();
    frameRect.AnchorMin = frameRect.AnchorMax = frameRect.Pivot = {0, 0};
    frameRect.SizeDelta = {200, 200};
    frame.SetLocalPosition({50, 50, 0});
    GameObject& window = _world.CreateObject("Window", &frame);
    auto& windowRect = window.AddComponent<RectTransform>();
    // The anchors span 50 to 150 of the frame's 200 units, and the frame itself starts at 50. A
    // zero size delta adds nothing, so the width is 0.5 x 200 = 100.
    windowRect.AnchorMin = {0.25f, 0.25f};
    windowRect.AnchorMax = {0.75f, 0.75f};
    windowRect.SizeDelta = {0, 0};
    EXPECT_FLOAT_EQ(windowRect.Width(), 100.0f);  // known before any layout
    overlay.AddComponent<WindowFilter>(&windowRect);
    _ui.SetScreenSize(2560, 1440);  // the window scales with the canvas
    // At two pixels per unit the window covers pixels 200 to 400. (300, 300) is inside and falls
    // through to Below; (500, 500) is unit 250, outside the window, where Overlay lies on top of
    // Below.
    Tap({300, 300});
    EXPECT_EQ(TakeLog().back(), "Below click");
    Tap({500, 500});
    EXPECT_EQ(TakeLog().back(), "Overlay click");
}

TEST_F(PointerRoutingTest, ModalBlockerCatchesEverythingOutsideTheDialog) {
    Box(*_canvas, "Menu", 0, 0, 200, 100);
    // The blocker has an image but no handler: it takes the tap at (50, 50) and nobody logs it,
    // though Menu lies right underneath.
    GameObject& dialog = Box(*_canvas, "Blocker", 0, 0, 1280, 720, false);
    auto& shade = *dialog.GetComponent<Image>();
    shade.Tint = {0, 0, 0, 0.5f};
    // As a child of the blocker, Ok is drawn above it and still gets its pointer; (650, 325) is
    // its centre.
    Box(dialog, "Ok", 600, 300, 100, 50);
    Tap({50, 50});
    EXPECT_TRUE(TakeLog().empty());
    Tap({650, 325});
    EXPECT_EQ(TakeLog(), (Log{"Ok down", "Ok up", "Ok click"}));
    dialog.SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(TakeLog().back(), "Menu click");
}

TEST_F(PointerRoutingTest, GroupsBlockOrDisableTheirWholeSubtree) {
    Box(*_canvas, "Below", 0, 0, 1280, 720);
    GameObject& panel = _world.CreateObject("Panel", _canvas);
    panel.AddComponent<RectTransform>();  // centred, 100 x 100
    auto& group = panel.AddComponent<CanvasGroup>();
    // Inner has neither a rectangle nor a group, so the panel's group has to reach the button past
    // a plain object.
    GameObject& inner = _world.CreateObject("Inner", &panel);
    GameObject& buttonObject = Box(inner, "Button", 0, 0, 100, 100, false);
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    // The panel spans 590 to 690 by 310 to 410 on the 1280 x 720 canvas, so this point is near its
    // lower left corner.
    const Vector2 at{600, 320};

    Tap(at);
    EXPECT_EQ(clicks, 1);
    group.Interactable = false;  // still takes the pointer, but the button does not click
    Tap(at);
    EXPECT_EQ(clicks, 1);
    // The button's own Interactable is untouched here; IsInteractable takes the group into
    // account.
    EXPECT_FALSE(button.IsInteractable());
    // Covers both taps so far: neither reached Below.
    EXPECT_TRUE(TakeLog().empty());
    group.Interactable = true;
    group.BlocksRaycasts = false;  // the pointer passes to what lies below
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeLog().back(), "Below click");
}

TEST_F(PointerRoutingTest, ClippedChildrenTakeNoPointerOutsideTheirClipArea) {
    GameObject& scroll = Box(*_canvas, "Scroll", 0, 0, 200, 200, false);
    scroll.GetComponent<Image>()->RaycastTarget = false;
    scroll.AddComponent<ClipRect>();
    Box(scroll, "Row", 0, 150, 200, 100);  // half of it lies above the area
    // Row reaches from y 150 to 250 and the clip area ends at 200: 175 is in both, 225 is in Row
    // but clipped away.
    Tap({100, 175});
    EXPECT_EQ(TakeLog().back(), "Row click");
    Tap({100, 225});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhileInteractable) {
    GameObject& o = Box(*_canvas, "B", 0, 0, 100, 100, false);
    auto& button = o.AddComponent<Button>();
    std::vector<int> calls;
    // Listeners run in the order they were added, which the 1 and 2 make visible.
    button.OnClick().AddListener([&] { calls.push_back(1); });
    button.OnClick().AddListener([&] { calls.push_back(2); });
    Tap({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    button.Interactable = false;
    Tap({50, 50});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(button.CurrentColor(), button.DisabledColor);
    EXPECT_EQ(button.DisabledColor.a, 1.0f);  // disabled is opaque: nothing shows through
    // With a sprite for the disabled state the tint goes back to normal although the button is
    // still disabled.
    button.DisabledSprite = std::make_shared<Sprite>();
    EXPECT_EQ(button.CurrentColor(), button.NormalColor);  // its greyed art as drawn
    button.DisabledSprite.reset();
    button.Interactable = true;
    _ui.PointerDown(0, {50, 50});
    EXPECT_EQ(button.CurrentColor(), button.PressedColor);
    _ui.PointerUp(0, {50, 50});
    // The release above clicked again and ran both listeners, 2 + 2 = 4 calls; from here on the
    // count must not move.
    button.OnClick().RemoveAllListeners();
    Tap({50, 50});
    EXPECT_EQ(calls.size(), 4u);
    button.OnClick().Invoke();  // nothing left to call
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(PointerRoutingTest, TouchesAreSeparatePointers) {
    Box(*_canvas, "Gas", 0, 0, 100, 100);
    Box(*_canvas, "Brake", 200, 0, 100, 100);
    // Both presses are open at once. A release is matched with the press of its own id, so Brake's
    // press does not cost Gas its click.
    _ui.PointerDown(1, {50, 50});
    _ui.PointerDown(2, {250, 50});
    _ui.PointerUp(1, {50, 50});
    _ui.PointerUp(2, {250, 50});
    EXPECT_EQ(TakeLog(),
              (Log{"Gas down", "Brake down", "Gas up", "Gas click", "Brake up", "Brake click"}));
}

TEST_F(PointerRoutingTest, CanvasScalesWithTheScreenAndPointerUnitsFollow) {
    _ui.SetScreenSize(2560, 1440);
    Box(*_canvas, "A", 0, 0, 100, 100);
    Tap({150, 150});  // 75 reference units in
    EXPECT_EQ(TakeLog().back(), "A click");
    // Pixel 250 is unit 125, past A's right edge at 100.
    Tap({250, 150});
    EXPECT_TRUE(TakeLog().empty());
    // Canvas units per pixel: 1280 / 2560.
    EXPECT_FLOAT_EQ(_ui.PointerUnit(), 0.5f);
}

}  // namespace
}  // namespace Engine
