#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "platform/Files.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

// A new player who does what each hint asks, from the first screen to the tutorial's end.
fs::path WalkthroughScript() {
    return fs::path(GRAVLEN_SOURCE_DIR) / "tests" / "game" / "tutorial" / "Walkthrough.txt";
}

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

// Pixels of the double-reward offer's purple plate in a rectangle (top row first), every
// second pixel each way.
int OfferPixels(const fs::path& picture, int x0, int y0, int x1, int y1) {
    Engine::SurfacePtr loaded(IMG_Load(picture.string().c_str()));
    if (!loaded)
        return -1;
    Engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const SDL_Color c = PixelAt(shot.get(), x, y);
            n += c.r > 60 && c.r < 100 && c.g < 50 && c.b > 120 && c.b < 170;
        }
    return n;
}

TEST(TutorialRun, ANewPlayerFollowingTheHintsCompletesTheFirstDelivery) {
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "tutorial-run";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Testing::LanguageOverride language("English");
    Testing::FreshGameState state;
    {
        Engine::AppHost host(
            Engine::ParseCommandLine(std::vector<std::string>{
                "--headless", "--script", WalkthroughScript().string(), "--out", folder.string()}),
            GRAVLEN_ASSETS_DIR);
        host.Setup(RegisterGameComponents);
        ASSERT_EQ(host.RunLoop(), 0);
        EXPECT_EQ(host.GetWorld().Scenes().ActiveScene().Name(), "MapScene");
        EXPECT_EQ(GameData::TutorialIndex(), 2);
        EXPECT_EQ(GameData::NodeIndex, 0);
        EXPECT_EQ(GameData::CargoCount, 0);
        // The demo's three sacks complete the first order: paid, the level up, the next
        // order begun.
        EXPECT_EQ(GameData::Cash(), 400 + 3 * 88);
        EXPECT_EQ(GameData::Level(), 1);
        EXPECT_EQ(GameData::GetProgressIndex(0), 1);
        EXPECT_EQ(GameData::GetTaskImportCount(0), 0);
        EXPECT_FLOAT_EQ(host.GetWorld().Time().TimeScale(), 1.0f);  // the last hint let go
    }
    // Back on the map after loading, the hints led on to the headquarters.
    const std::string map = Platform::Files::ReadAllText(folder / "map.json");
    EXPECT_NE(map.find("\"Tutorial5\""), std::string::npos);
    // The garage's hint beside the action button, the map's over the farm, the loading
    // scene's by the map button, the unloading's above the crane, the last one on the map.
    ExpectBubble(folder / "garage.png", 310, 490, 310, 415);
    ExpectBubble(folder / "map.png", 640, 150, 640, 115);
    ExpectBubble(folder / "loading.png", 400, 90, 400, 14);
    ExpectBubble(folder / "unloading.png", 395, 105, 640, 30);
    // One layer at a time: after the story pages the last hint alone over the map, the
    // double-reward offer only once its OK is pressed, in the same place.
    ExpectBubble(folder / "last-hint.png", 395, 300, 640, 225);
    EXPECT_EQ(OfferPixels(folder / "last-hint.png", 350, 215, 930, 430), 0);
    EXPECT_GT(OfferPixels(folder / "after-hint.png", 350, 215, 930, 430), 3000);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Gravlen
