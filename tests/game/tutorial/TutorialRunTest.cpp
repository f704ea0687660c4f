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
#include "tests/engine/render/PixelProbe.h"
#include "tests/game/audio/TestWorld.h"
#include "tests/game/preset/LanguageOverride.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A new player who starts the tutorial on the first screen and does what each hint asks: the
// truck and trailer in the garage, the farm on the map, the drive there (a leg, the ferry over
// the river, a leg), the crane's demo loading the truck, the drive back to the headquarters
// and its unloading (the crane driven by its hold buttons), to the last hint.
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
hold TruckManager/ControllerlPack/Canvas/Dash/Gas 30
tap TruckManager/ControllerlPack/Canvas/Dash/Engine
wait 0.5
hold TruckManager/ControllerlPack/Canvas/Dash/Gas 40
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
tap Canvas/DragArea/Map/Node0
wait 0.5
tap Canvas/Route
wait 0.5
tap Canvas/Start
wait 2
tap TruckManager/ControllerlPack/Canvas/Dash/Engine
wait 0.5
hold TruckManager/ControllerlPack/Canvas/Dash/Gas 30
tap TruckManager/ControllerlPack/Canvas/Dash/Engine
wait 0.5
hold TruckManager/ControllerlPack/Canvas/Dash/Gas 40
wait 1
tap Canvas/DragArea/Map/Node0
wait 0.5
tap Canvas/Tasks/TaskPanel/Content/Slot0
wait 6
hold Canvas/Right 2.1
hold Canvas/Down 0.6
tap Canvas/Fix
hold Canvas/Up 1.5
hold Canvas/Left 6.8
hold Canvas/Down 1.7
tap Canvas/Fix
wait 6.5
tap Canvas/Map
wait 1
tap Tutorial7/Hint0/Ok
wait 0.5
)";

using ::Testing::PixelAt;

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

TEST(TutorialRun, ANewPlayerFollowingTheHintsCompletesTheFirstDelivery) {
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
        EXPECT_EQ(GameData::TutorialIndex(), 2);
        EXPECT_EQ(GameData::NodeIndex, 0);
        EXPECT_EQ(GameData::CargoCount, 0);
        EXPECT_EQ(GameData::GetTaskImportCount(0), 3);              // the demo's sacks, all three
        EXPECT_GT(GameData::Cash(), 400);                           // paid for them
        EXPECT_FLOAT_EQ(host.GetWorld().Time().TimeScale(), 1.0f);  // the last hint let go
    }
    // Back on the map after loading, the hints led on to the headquarters.
    const std::string map = Platform::Files::ReadAllText(folder / "map.json");
    EXPECT_NE(map.find("\"Tutorial5\""), std::string::npos);
    // The garage's hint beside the action button, the map's over the farm, the loading
    // scene's by the map button.
    ExpectBubble(folder / "garage.png", 310, 490, 310, 415);
    ExpectBubble(folder / "map.png", 640, 150, 640, 115);
    ExpectBubble(folder / "loading.png", 400, 90, 400, 14);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
