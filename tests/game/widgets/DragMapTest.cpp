/*
 * Drives the map by calling its drag handlers directly with hand-made pointer events, then reads
 * the map's local position and speed, frame by frame where motion matters. The fixture ends the
 * tutorial and sets the screen size before any object exists; each test then calls Start, which
 * builds the canvas, map and drag area, before it touches the drag pointer. The tests cover the
 * limits, the glide after release, and the lock that holds during the tutorial.
 */
#include "game/src/widgets/DragMap.h"

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "game/src/state/GameData.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// A 2000 x 1000 map on a 1280 x 720 screen (one unit per pixel), the tutorial done.
class DragMapTest : public ::testing::Test {
protected:
    DragMapTest() {
        // One canvas unit is one pixel here, so pointer distances and map positions can be
        // compared directly.
        world.World.AddSystem(std::make_unique<Engine::UiSystem>()).SetScreenSize(1280, 720);
        GameData::TutorialIndex(1);
    }
    void Start(Engine::Vector2 mapSize = {2000, 1000}) {
        Engine::GameObject& canvas = world.World.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& map = world.World.CreateObject("Map", &canvas);
        map.AddComponent<Engine::RectTransform>().SizeDelta = mapSize;
        drag = &world.World.CreateObject("DragArea", &canvas).AddComponent<DragMap>();
        // The map must be assigned before the frame below: by the end of that frame the ranges
        // have been worked out from its size.
        drag->MapTransform =
            Engine::Handle<Engine::RectTransform>(map.GetComponent<Engine::RectTransform>());
        world.Frame();
    }
    static Engine::PointerEventData At(float x, float y) {
        Engine::PointerEventData event;
        event.Position = {x, y};
        return event;
    }
    // Zero on an axis means the map is centred on it.
    Engine::Vector3 Map() const { return drag->MapTransform->Object().LocalPosition(); }

    Testing::TestWorld world;
    DragMap* drag = nullptr;
};

// Each range is half the map's size: 2000 gives 1000 and 1000 gives 500. A drag of 5000 therefore
// stops at 1000 + 100 = 1100, and -5000 at -500 - 100 = -600.
TEST_F(DragMapTest, DraggedTheMapOverscrollsBy100AndReleasedItSitsOnItsEdge) {
    Start();
    EXPECT_FLOAT_EQ(drag->HorizontalRange, 1000.0f);
    EXPECT_FLOAT_EQ(drag->VerticalRange, 500.0f);
    drag->OnBeginDrag(At(0, 0));
    drag->OnDrag(At(5000, -5000));
    EXPECT_EQ(Map(), Engine::Vector3(1100, -600, 0));
    drag->OnEndDrag(At(5000, -5000));
    EXPECT_EQ(Map(), Engine::Vector3(1000, -500, 0));  // back on the edge at the first step
    world.Run(1.0);
    EXPECT_EQ(Map(), Engine::Vector3(1000, -500, 0));
}

TEST_F(DragMapTest, ReleasedAt1000UnitsASecondItGlidesFor22Frames) {
    Start();
    drag->Speed = {1000, 0, 0};
    drag->OnEndDrag(At(0, 0));
    int moves = 1;  // the first step runs at once
    float last = Map().x;
    // Sixty frames outlast the glide, so the count is its full length: 21 of these frames move the
    // map, plus the step made on release.
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        moves += Map().x != last;
        last = Map().x;
    }
    EXPECT_EQ(moves, 22);
    EXPECT_LE(drag->Speed.x, DragMap::InertiaStopSpeed);
}

TEST_F(DragMapTest, ASecondDragStopsTheGlideOfTheFirst) {
    Start();
    drag->Speed = {3000, 0, 0};
    drag->OnEndDrag(At(0, 0));
    world.Frame();
    drag->OnBeginDrag(At(100, 100));
    const Engine::Vector3 held = Map();
    world.Run(0.5);  // the finger holds still: the map does too
    EXPECT_EQ(Map(), held);
    // The pointer has not moved since the drag began, so a zero offset must leave the map where it
    // was caught, not where the glide would have taken it.
    drag->OnDrag(At(100, 100));
    EXPECT_EQ(Map(), held);
}

// Speed comes from distance over time, so a second drag event in a frame of zero length would
// divide 10 units by nothing. The last good speed has to survive instead.
TEST_F(DragMapTest, AFrameOfNoLengthKeepsTheSpeed) {
    Start();
    world.Frame();
    drag->OnBeginDrag(At(0, 0));
    drag->OnDrag(At(10, 0));
    const float speed = drag->Speed.x;
    EXPECT_GT(speed, 0.0f);
    world.World.Time().SetTimeScale(0.0f);
    world.Clock.AdvanceSeconds(0.0);
    world.World.Frame();  // a frame with no real time passing
    drag->OnDrag(At(20, 0));
    EXPECT_TRUE(std::isfinite(drag->Speed.x));
    EXPECT_FLOAT_EQ(drag->Speed.x, speed);
}

TEST_F(DragMapTest, ANegativeRangeKeepsThatAxisCentred) {
    Start();
    // A range of -50 would give limits of 50 and -50, the wrong way round, so x goes to 0 whatever
    // was asked. The y of -40 lies within 100 and is kept.
    drag->SetPosition({300, -40}, -50, 100);
    EXPECT_EQ(Map(), Engine::Vector3(0, -40, 0));
}

TEST_F(DragMapTest, TheMapStaysLockedUntilATutorialEventAfterTheTutorialEnds) {
    // Set before Start so that the component begins locked, overriding the fixture's value.
    GameData::TutorialIndex(0);
    Start();
    EXPECT_TRUE(drag->IsTutorial);
    auto tryDrag = [&] {
        drag->OnBeginDrag(At(0, 0));
        drag->OnDrag(At(200, 0));
        drag->OnEndDrag(At(200, 0));
        return Map().x;
    };
    EXPECT_EQ(tryDrag(), 0.0f);
    GameData::TutorialEvent.Raise();  // still in the tutorial
    EXPECT_TRUE(drag->IsTutorial);
    EXPECT_EQ(tryDrag(), 0.0f);
    // Changing the index alone unlocks nothing, because the lock is looked at again when the event
    // is raised.
    GameData::TutorialIndex(1);
    EXPECT_EQ(tryDrag(), 0.0f);  // no event yet
    GameData::TutorialEvent.Raise();
    EXPECT_FALSE(drag->IsTutorial);
    // Once unlocked, the component has removed its own listener, so later events no longer reach
    // it.
    EXPECT_TRUE(GameData::TutorialEvent.Empty());
    EXPECT_GT(tryDrag(), 0.0f);
}

}  // namespace
}  // namespace Gravlen
