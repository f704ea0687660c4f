#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "platform/Files.h"
#include "tests/game/audio/TestWorld.h"
#include "tests/game/preset/LanguageOverride.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A new player who starts the tutorial on the first screen and does what each hint asks: the
// truck and trailer in the garage, the farm on the map, the drive there, the crane's demo
// loading the trailer, and back on the map with the load, where the hints lead on to the
// headquarters.
constexpr const char* Walkthrough = R"(wait 0.2
tap Canvas/AgePanel/Keypad/Key1
tap Canvas/AgePanel/Keypad/Key6
tap Canvas/AgePanel/Keypad/Accept
wait 0.3
tap Canvas/TutorialPanel/Frame/Start
wait 1
tap StoryPanel/Frame/Skip
wait 0.5
screenshot garage.png
tap Canvas/Choose
wait 0.5
tap Canvas/Choose
wait 2
tap StoryPanel/Frame/Skip
wait 0.5
tap Canvas/DragArea/Map/Node1
wait 0.5
tap Canvas/Route
wait 0.5
tap Canvas/Start
wait 2
tap StoryPanel/Frame/Skip
wait 1
tap TruckManager/ControllerlPack/Canvas/DragArea
wait 0.3
tap TruckManager/ControllerlPack/Canvas/DragArea
wait 0.3
tap TruckManager/ControllerlPack/Canvas/Dash/Engine
wait 0.5
hold TruckManager/ControllerlPack/Canvas/Dash/Gas 60
wait 1
screenshot map.png
tap Canvas/DragArea/Map/Node1
wait 0.5
tap Canvas/Tasks/TaskPanel/Content/Product
wait 40
screenshot loading.png
tap Canvas/Map
wait 1
dump map.json
)";

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A hint's bubble: dark slate inside, the yellow frame at its edge.
void ExpectBubble(const fs::path& picture, int insideX, int insideY, int frameX, int frameY) {
    Engine::SurfacePtr loaded(IMG_Load(picture.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Color inside = PixelAt(shot.get(), insideX, insideY);
    EXPECT_LT(inside.r, 70) << picture;
    EXPECT_LT(inside.g, 80) << picture;
    EXPECT_LT(inside.b, 90) << picture;
    const SDL_Color frame = PixelAt(shot.get(), frameX, frameY);
    EXPECT_GT(frame.r, 220) << picture;
    EXPECT_GT(frame.g, 170) << picture;
    EXPECT_LT(frame.b, 100) << picture;
}

TEST(TutorialRun, ANewPlayerFollowingTheHintsLoadsTheFirstCargo) {
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "tutorial-run";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "run.txt") << Walkthrough;
    Testing::LanguageOverride language("English");
    Testing::FreshGameState state;
    {
        Engine::AppHost host(
            Engine::ParseCommandLine(std::vector<std::string>{
                "--headless", "--script", (folder / "run.txt").string(), "--out", folder.string()}),
            GRAVLEN_ASSETS_DIR);
        host.Setup(RegisterGameComponents);
        ASSERT_EQ(host.RunLoop(), 0);
        EXPECT_EQ(host.GetWorld().Scenes().ActiveScene().Name(), "MapScene");
        EXPECT_EQ(GameData::NodeIndex, 1);
        EXPECT_EQ(GameData::CargoCount, 3);  // the demo's three sacks rode along
        EXPECT_EQ(GameData::TutorialIndex(), 0);
    }
    // Back on the map the hints lead on to the headquarters.
    const std::string map = Platform::Files::ReadAllText(folder / "map.json");
    EXPECT_NE(map.find("\"Tutorial5\""), std::string::npos);
    // The garage's hint beside the action button, the map's over the farm, the loading
    // scene's by the map button.
    ExpectBubble(folder / "garage.png", 310, 490, 310, 415);
    ExpectBubble(folder / "map.png", 640, 150, 640, 116);
    ExpectBubble(folder / "loading.png", 400, 90, 400, 14);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
