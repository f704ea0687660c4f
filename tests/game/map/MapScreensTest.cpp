#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/state/GameData.h"
#include "platform/Files.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

using ::Testing::PixelAt;

// A screenshot, top row first, in RGBA.
struct Shot {
    explicit Shot(const fs::path& file) {
        Engine::SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (loaded)
            Pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // The colour at a reference-canvas point (y up, 1280 x 720 headless).
    SDL_Color At(int x, int y) const { return PixelAt(Pixels.get(), x, 719 - y); }
    // How many pixels of a rectangle (reference units, y up) match a test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                n += test(At(x, y));
        return n;
    }
    Engine::SurfacePtr Pixels;
};

// Runs one scene headless with the English table loaded and a script; the pictures stay in
// the build folder for a look.
class SceneShots : public ::testing::Test {
protected:
    void Run(const std::string& scene, const std::string& script) {
        // A folder of each test's own: ctest runs the tests of this file at the same time.
        folder = fs::path(GRAVLEN_BINARY_DIR) /
                 ("map-shots-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
        std::ofstream(folder / "run.txt") << script;
        ParseContent(
            Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "text/Content_0.json"),
            "Content_0", GameData::ContentList);
        GameData::TutorialIndex(1);  // the map pans
        Engine::AppHost host(Engine::ParseCommandLine(std::vector<std::string>{
                                 "--headless", "--scene", scene, "--script",
                                 (folder / "run.txt").string(), "--out", folder.string()}),
                             GRAVLEN_ASSETS_DIR);
        ASSERT_EQ(host.Run(RegisterGameComponents), 0);
    }
    Shot Load(const std::string& name) const { return Shot(folder / name); }

    Testing::FreshGameState state;
    fs::path folder;
};

bool IsOrange(SDL_Color c) {
    return c.r > 230 && c.g > 120 && c.g < 160 && c.b < 40;
}
bool IsRouteLine(SDL_Color c) {
    return c.r > 200 && c.g < 90 && c.b < 40;  // the line's dark red rim
}
bool IsWhite(SDL_Color c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST_F(SceneShots, TheMapShowsTheCurrentNodeInOrangeAndDrawsThePlannedRoute) {
    Run("scenes/MapScene.json",
        "wait 0.2\n"
        "screenshot map.png\n"
        "tap Canvas/DragArea/Map/Node3\n"
        "key Keyboard/R\n"  // the route button's key

        "wait 0.1\n"
        "screenshot route.png\n"
        "drag 900 300 500 500 0.3\n"
        "wait 1\n"
        "screenshot dragged.png\n");
    const Shot map = Load("map.png");
    ASSERT_TRUE(map.Pixels);
    // Node 0 at the centre, its badge orange; the cash label at the top shows "0$".
    EXPECT_GT(map.Count(600, 320, 680, 400, IsOrange), 100);
    EXPECT_GT(map.Count(520, 640, 760, 710, [](SDL_Color c) { return c.r > 240 && c.g > 230; }),
              200);
    const Shot route = Load("route.png");
    // The line from node 0 towards node 3 (up and to the left of the centre, beside the panel).
    EXPECT_GT(route.Count(330, 410, 450, 470, IsRouteLine), 20);
    EXPECT_EQ(map.Count(330, 410, 450, 470, IsRouteLine), 0);
    const Shot dragged = Load("dragged.png");
    EXPECT_EQ(dragged.Count(600, 320, 680, 400, IsOrange), 0);  // the map moved away
}

TEST_F(SceneShots, TaskPanelsShowTheHeadquartersTaskAndAProducersSlots) {
    Run("scenes/MapScene.json",
        "wait 0.2\n"
        "tap Canvas/DragArea/Map/Node0\n"
        "wait 0.2\n"
        "screenshot headquarters.png\n"
        "tap Canvas/DragArea/Map/Node5\n"
        "wait 0.2\n"
        "screenshot producer.png\n");
    const auto isCard = [](SDL_Color c) { return c.r > 245 && c.g > 245 && c.b > 245; };
    const auto isShort = [](SDL_Color c) { return c.r > 170 && c.g < 90 && c.b < 40; };
    const auto isMissing = [](SDL_Color c) { return c.r > 180 && c.g < 70 && c.b < 50; };
    const Shot headquarters = Load("headquarters.png");
    ASSERT_TRUE(headquarters.Pixels);
    // One task slot in the middle of the panel, usable (white) since the truck is there;
    // nothing where a producer's product card would be.
    EXPECT_GT(headquarters.Count(760, 280, 1010, 390, isCard), 1500);
    EXPECT_EQ(headquarters.Count(1040, 250, 1240, 400, isCard), 0);
    const Shot producer = Load("producer.png");
    // Two ingredient slots on the left, greyed: the truck stands elsewhere; their counts
    // short, in orange-red; the product's status badge shows the red cross.
    EXPECT_EQ(producer.Count(710, 440, 780, 470, isCard), 0);
    EXPECT_GT(
        producer.Count(710, 440, 780, 470, [](SDL_Color c) { return c.r > 180 && c.r < 230; }),
        300);
    EXPECT_GT(producer.Count(610, 420, 680, 460, isShort), 30);
    EXPECT_GT(producer.Count(610, 200, 680, 240, isShort), 30);
    EXPECT_GT(producer.Count(960, 370, 1010, 420, isMissing), 100);
}

TEST_F(SceneShots, TheBoatCrossingShowsATipOverTheSea) {
    Run("scenes/BoatScene.json", "wait 0.5\nscreenshot boat.png\n");
    const Shot boat = Load("boat.png");
    ASSERT_TRUE(boat.Pixels);
    EXPECT_GT(boat.Count(200, 40, 1080, 170, IsWhite), 300);  // the tip's letters on its plate
    EXPECT_GT(boat.Count(0, 200, 1280, 300, [](SDL_Color c) { return c.b > 180 && c.r < 60; }),
              1000);
}

}  // namespace
}  // namespace Gravlen
