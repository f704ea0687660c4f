/*
 * Checks how dragging the gear handle becomes a selector value for the cab. Two static functions
 * are tested on plain numbers: one bounds the handle while it is held, the other picks the gate it
 * falls into on release. The later tests feed a lever pointer events in the order begin, drag,
 * end, and compare the handle's position with the cab's selector and gear display.
 */
#include "game/src/drive/GearboxControl.h"

#include <gtest/gtest.h>

#include "tests/game/drive/CabFixture.h"

namespace Gravlen {
namespace {

// A release counts as in a gate when x lies more than 20 units from the middle: 21 is in, 20 is
// not. The sign of x then picks the side and the sign of y the end.
TEST(GearboxControlTest, ReleasedHandleFallsIntoTheGateOfItsQuarter) {
    const struct {
        Engine::Vector2 Drag;
        bool InGate;
        Engine::Vector2 Gate;
        int Selector;
    } cases[] = {
        {{30, 15}, true, {24, 20}, 1},  {{30, -15}, true, {24, -20}, 2},
        {{30, 0}, true, {24, -20}, 2},  // y exactly 0 counts as down
        {{-21, 1}, true, {-24, 20}, 0}, {{-21, 0}, true, {-24, -20}, 3},
        {{20, 15}, false, {}, 0},       {{-20, -15}, false, {}, 0},
    };
    for (const auto& c : cases) {
        Engine::Vector2 gate;
        int selector = -1;
        EXPECT_EQ(GearboxControl::GateAt(c.Drag, gate, selector), c.InGate) << c.Drag.x;
        if (c.InGate) {
            EXPECT_EQ(gate, c.Gate) << c.Drag.x << "," << c.Drag.y;
            EXPECT_EQ(selector, c.Selector) << c.Drag.x << "," << c.Drag.y;
        }
    }
}

// Near the middle y is forced to 0; further out x snaps to 24 or -24 and y is clamped to 20 either
// way, so (40, 35) becomes (24, 20).
TEST(GearboxControlTest, HeldHandleStaysInTheSlotOrItsColumn) {
    EXPECT_EQ(GearboxControl::HeldAt({10, 15}), (Engine::Vector2{10, 0}));
    EXPECT_EQ(GearboxControl::HeldAt({40, 35}), (Engine::Vector2{24, 20}));
    EXPECT_EQ(GearboxControl::HeldAt({-40, -35}), (Engine::Vector2{-24, -20}));
    EXPECT_EQ(GearboxControl::HeldAt({-21, 5}), (Engine::Vector2{-24, 5}));
}

TEST(GearboxControlTest, DraggingMovesTheSelectorAndASlotReleaseSpringsBack) {
    Testing::CabFixture f;
    TruckControl& cab = f.Cab();
    Engine::GameObject& handle = f.W.World.CreateObject("Handle");
    handle.SetLocalPosition({-24.0f, 20.0f, 0.0f});
    auto& lever = handle.AddComponent<GearboxControl>();
    lever.VehicleControllerScript = &cab;
    Engine::PointerEventData event;
    event.Position = {500.0f, 100.0f};
    event.PressPosition = event.Position;
    lever.OnBeginDrag(event);
    event.Position = {548.0f, 100.0f};  // across the slot: y goes to 0
    lever.OnDrag(event);
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{24.0f, 20.0f, 0.0f}));
    event.Position = {548.0f, 60.0f};
    lever.OnDrag(event);
    lever.OnEndDrag(event);
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{24.0f, -20.0f, 0.0f}));
    EXPECT_EQ(cab.SelectorIndex, 2);
    EXPECT_EQ(cab.GearboxText->Text(), "M2");

    // This drag starts at gate 2 and moves 28 left and 20 up, to (-4, 0). That is no gate, so the
    // release puts the handle back and leaves the selector alone.
    event.PressPosition = event.Position;
    lever.OnBeginDrag(event);
    event.Position = {520.0f, 80.0f};
    lever.OnDrag(event);
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{-4.0f, 0.0f, 0.0f}));
    lever.OnEndDrag(event);
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{24.0f, -20.0f, 0.0f}));
    EXPECT_EQ(cab.SelectorIndex, 2);

    lever.MoveTo(3);  // a key for the reverse gate
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{-24.0f, -20.0f, 0.0f}));
    EXPECT_EQ(cab.GearboxText->Text(), "R");
}

TEST(GearboxControlTest, DragMeasuresFromWhereTheDragBeganNotThePress) {
    Testing::CabFixture f;
    Engine::GameObject& handle = f.W.World.CreateObject("Handle");
    handle.SetLocalPosition({-24.0f, 20.0f, 0.0f});
    auto& lever = handle.AddComponent<GearboxControl>();
    lever.VehicleControllerScript = &f.Cab();
    lever.ScaleRatio = 2.0f;
    Engine::PointerEventData event;
    event.PressPosition = {90.0f, 100.0f};
    event.Position = {100.0f, 100.0f};  // past the drag threshold
    lever.OnBeginDrag(event);
    EXPECT_EQ(lever.BeginPosition, (Engine::Vector2{200.0f, 200.0f}));
    // Ten units of pointer travel times the ratio of 2 move x from -24 to -4; counting from the
    // press at 90 would give 16.
    event.Position = {110.0f, 100.0f};
    lever.OnDrag(event);
    // DragPosition holds the unbounded sum, here y 20, while the handle shows the bounded one, y
    // 0.
    EXPECT_EQ(lever.DragPosition, (Engine::Vector2{-4.0f, 20.0f}));
    EXPECT_EQ(handle.LocalPosition(), (Engine::Vector3{-4.0f, 0.0f, 0.0f}));
    event.Position = {130.0f, 80.0f};
    lever.OnDrag(event);
    EXPECT_EQ(lever.DragPosition, (Engine::Vector2{36.0f, -20.0f}));
}

}  // namespace
}  // namespace Gravlen
