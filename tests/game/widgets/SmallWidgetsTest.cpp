/*
 * Checks four small widgets, each test in a world of its own, by stepping frames and reading the
 * resulting scale, rotation, raycast hit or label text. Setting the time scale to zero tells the
 * widgets that follow real time from those that follow game time. The blackout tests also fill
 * static game data, the scene loader and the tip texts, which must be in place before the widget's
 * first frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/UiSystem.h"
#include "game/src/state/GameData.h"
#include "game/src/widgets/BlackoutManager.h"
#include "game/src/widgets/PulseEffect.h"
#include "game/src/widgets/RaycastWindow.h"
#include "game/src/widgets/SpinIcon.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

// The loss is in units, not in proportion, so the axes scale differently: at the half second 195 /
// 200 gives 0.975 across and 45 / 50 gives 0.9 down.
TEST(PulseEffect, AnImageLosesFiveUnitsAtEachHalfSecondAndIsWholeAtEachSecond) {
    Testing::TestWorld world;
    world.World.AddSystem(std::make_unique<Engine::UiSystem>());
    Engine::GameObject& canvas = world.World.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& image = world.World.CreateObject("Image", &canvas);
    image.AddComponent<Engine::RectTransform>().SizeDelta = {200, 50};
    image.AddComponent<PulseEffect>();
    world.World.Time().SetTimeScale(0.0f);  // pulses on real time
    for (int frame = 1; frame <= 120; ++frame) {
        world.Frame();
        const double t = world.World.Time().RealtimeSinceStartup();
        const float width = 200.0f * image.LocalScale().x;
        const float height = 50.0f * image.LocalScale().y;
        // At 60 frames a second, remainder 30 is the half second and remainder 0 the full one. The
        // widths in between are not checked.
        if (frame % 60 == 30) {
            EXPECT_NEAR(width, 195.0f, 1e-3) << t;
            EXPECT_NEAR(height, 45.0f, 1e-3) << t;
        } else if (frame % 60 == 0) {
            EXPECT_NEAR(width, 200.0f, 1e-3) << t;
        }
    }
}

// A scale worked out as (size - 5) / size would divide by zero here. The run ends at the half
// second, where the pulse is at its deepest.
TEST(PulseEffect, AnImageOfNoSizeStaysAsItIs) {
    Testing::TestWorld world;
    Engine::GameObject& image = world.World.CreateObject("Image");
    image.AddComponent<Engine::RectTransform>().SizeDelta = {0, 0};
    image.AddComponent<PulseEffect>();
    world.Run(0.5);
    EXPECT_EQ(image.LocalScale(), Engine::Vector2(1, 1));
}

TEST(SpinIcon, TurnsClockwiseOnGameTimeOnly) {
    Testing::TestWorld world;
    Engine::GameObject& icon = world.World.CreateObject("Icon");
    icon.AddComponent<SpinIcon>();
    // The start angle is read after this frame so that only the half second that follows is
    // measured.
    world.Frame();  // starts
    const float start = icon.LocalRotation();
    world.Run(0.5);
    // Clockwise is negative: 200 degrees a second for 0.5 s gives -100.
    EXPECT_NEAR(icon.LocalRotation() - start, -100.0f, 0.01f);
    world.World.Time().SetTimeScale(0.0f);
    world.Run(0.5);
    EXPECT_NEAR(icon.LocalRotation() - start, -100.0f, 0.01f);
}

TEST(RaycastWindow, TheOverlayTakesThePointerOutsideItsWindowOnly) {
    Testing::TestWorld world;
    auto& ui = world.World.AddSystem(std::make_unique<Engine::UiSystem>());
    ui.SetScreenSize(1280, 720);
    Engine::GameObject& canvas = world.World.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& below = world.World.CreateObject("Button", &canvas);
    below.AddComponent<Engine::RectTransform>().SizeDelta = {1280, 720};
    below.AddComponent<Engine::Image>();
    Engine::GameObject& overlay = world.World.CreateObject("Overlay", &canvas);
    overlay.AddComponent<Engine::RectTransform>().SizeDelta = {1280, 720};
    overlay.AddComponent<Engine::Image>();
    // The window has no image of its own and only supplies the rectangle. Centred on the screen,
    // it spans 540 to 740 across and 310 to 410 down, so (640, 360) falls through the overlay to
    // the button and (100, 100) does not.
    Engine::GameObject& window = world.World.CreateObject("Window", &canvas);
    window.AddComponent<Engine::RectTransform>().SizeDelta = {200, 100};
    overlay.AddComponent<RaycastWindow>().WindowArea =
        Engine::Handle<Engine::RectTransform>(window.GetComponent<Engine::RectTransform>());
    EXPECT_EQ(ui.Raycast({640, 360}), &below);  // inside the window
    EXPECT_EQ(ui.Raycast({100, 100}), &overlay);
}

TEST(BlackoutManager, ShowsATipAndLoadsTheDriveAfterThreeSecondsOfGameTime) {
    Testing::TestWorld world;
    std::vector<int> loads;
    // Replaces the real scene change with a record of the build indices asked for.
    GameData::SceneLoader = [&](int buildIndex) { loads.push_back(buildIndex); };
    for (int i = 0; i < 11; ++i)
        GameData::ContentList["tp" + std::to_string(i)] = "tip " + std::to_string(i);
    Engine::GameObject& object = world.World.CreateObject("Blackout");
    auto& label = world.World.CreateObject("Tip", &object).AddComponent<Engine::TextLabel>();
    object.AddComponent<BlackoutManager>().TipText = Engine::Handle<Engine::TextLabel>(&label);
    world.Frame();
    // The tip is drawn at random, so the test accepts any text that begins with "tip ".
    EXPECT_EQ(label.Text().rfind("tip ", 0), 0u) << label.Text();
    world.World.Time().SetTimeScale(0.0f);  // a pause holds the crossing
    world.Run(5.0);
    EXPECT_TRUE(loads.empty());
    world.World.Time().SetTimeScale(1.0f);
    // The five paused seconds count for nothing: 2.9 s of game time is still short of three, and
    // the next 0.15 s brings it to 3.05.
    world.Run(2.9);
    EXPECT_TRUE(loads.empty());
    world.Run(0.15);
    EXPECT_EQ(loads, std::vector<int>{5});
    // The build index handed to the loader and the scene index kept in the game data are separate
    // numbers, 5 and 2 here.
    EXPECT_EQ(GameData::SceneIndex, 2);
}

// Hands out the numbers it is given and keeps the ranges it was asked for.
class ScriptedRandom final : public Engine::IRandom {
public:
    explicit ScriptedRandom(std::vector<int> values) : _values(std::move(values)) {}
    int Range(int minInclusive, int maxInclusive) override {
        Asked.emplace_back(minInclusive, maxInclusive);
        // The value is returned without a check against the range, so a script must hold numbers
        // that fit. A draw beyond the end of the script throws from at() and fails the test.
        return _values.at(_next++);
    }
    float Value() override { return 0.0f; }
    std::vector<std::pair<int, int>> Asked;

private:
    std::vector<int> _values;
    std::size_t _next = 0;
};

// The first crossing draws from all eleven tips; every later one from the ten it did not just
// show, so no tip comes twice in a row and the others stay equally likely.
TEST(BlackoutManager, EachTipButTheLastShownIsEquallyLikely) {
    // A draw at or above the last shown tip moves up by one to step over it. The draws 3, 3, 0, 9,
    // 9, 2 thus give 3, then 4 (3 is not below 3), 0 (below 4), 10 (9 is not below 0), 9 (below
    // 10) and 2 (below 9).
    Testing::TestWorld world;
    GameData::SceneLoader = [](int) {};
    for (int i = 0; i < 11; ++i)
        GameData::ContentList["tp" + std::to_string(i)] = "tip " + std::to_string(i);
    auto random = std::make_unique<ScriptedRandom>(std::vector<int>{3, 3, 0, 9, 9, 2});
    // Taken before the move: the world then owns the object, and this reference stays valid while
    // the world keeps it.
    ScriptedRandom& asked = *random;
    world.World.SetRandom(std::move(random));
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject& object = world.World.CreateObject("Blackout");
        auto& label = object.AddComponent<Engine::TextLabel>();
        object.AddComponent<BlackoutManager>().TipText = Engine::Handle<Engine::TextLabel>(&label);
        world.Frame();
        shown.push_back(label.Text());
        // Each crossing uses a new object, so the last shown tip has to be remembered outside the
        // component.
        world.World.Destroy(object);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"tip 3", "tip 4", "tip 0", "tip 10", "tip 9", "tip 2"}));
    // The first draw covers indices 0 to 10, both ends included; the later ones have one candidate
    // fewer.
    const std::vector<std::pair<int, int>> ranges{{0, 10}, {0, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 9}};
    EXPECT_EQ(asked.Asked, ranges);
}

}  // namespace
}  // namespace Gravlen
