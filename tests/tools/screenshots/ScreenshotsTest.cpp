#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlHandles.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "platform/Log.h"
#include "tools/screenshots/Shots.h"

namespace Gravlen::Screenshots {
namespace {

namespace fs = std::filesystem;

struct Picture {
    explicit Picture(const fs::path& file) {
        Engine::SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (loaded)
            Pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // x, y from the top left.
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(Pixels->pixels) + y * Pixels->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Distinct colours (to 1/16 per channel) in a canvas rectangle (y up).
    int Colours(const Engine::RectF& r) const {
        std::set<int> seen;
        const int x0 = std::max(0, static_cast<int>(r.X));
        const int x1 = std::min(Pixels->w, static_cast<int>(r.XMax()));
        const int y0 = std::max(0, Pixels->h - static_cast<int>(r.YMax()));
        const int y1 = std::min(Pixels->h, Pixels->h - static_cast<int>(r.Y));
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const SDL_Color c = At(x, y);
                seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            }
        return static_cast<int>(seen.size());
    }
    // Pixels in the rectangle [x0, x1) x [y0, y1) (top left origin) that pass the test.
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

// What each screen must show: UI objects laid out on screen with something drawn in their
// rectangle (not a flat fill), and, for the scenes of the world, colours of their parts.
const std::map<std::string, std::vector<std::string>> ShownObjects = {
    {"first-screen", {"Canvas/AgePanel/Keypad/Key5", "Canvas/AgePanel/Keypad/Accept"}},
    {"language-list", {"Canvas/LanguagePanel/Viewport/List/Row2"}},
    {"tutorial-panel", {"Canvas/TutorialPanel/Frame/Start", "Canvas/TutorialPanel/Frame/Skip"}},
    {"story-page", {"StoryPanel/Frame/Picture", "StoryPanel/Frame/Text", "StoryPanel/Frame/Next"}},
    {"tutorial-step", {"Tutorial0/Hint0/Text", "Canvas/Choose"}},
    {"garage-trucks", {"Canvas/Choose", "Canvas/Upgrades/Engine", "Canvas/Cash/Amount"}},
    {"garage-unowned", {"Canvas/Choose", "Canvas/Right"}},
    {"upgrade-dialog", {"Canvas/Dialog/Panel/Window/Yes"}},
    {"garage-trailers", {"Canvas/Back", "Canvas/Choose"}},
    {"quit-dialog", {"Canvas/Dialog/Panel/Window/Yes"}},
    {"gift-panel", {"GiftPanel/SafeArea/Frame/Picture", "GiftPanel/SafeArea/Frame/Store"}},
    {"map", {"Canvas/DragArea/Map/Node0", "Canvas/Route"}},
    {"map-route", {"Canvas/DragArea/Map/Node1", "Canvas/Route"}},
    {"task-headquarters", {"Canvas/Tasks/TaskPanel/Content"}},
    {"task-producer", {"Canvas/Tasks/TaskPanel/Content"}},
    {"drive-dashboard",
     {"TruckManager/ControllerlPack/Canvas/Dash/Gas",
      "TruckManager/ControllerlPack/Canvas/Dash/Speed",
      "TruckManager/ControllerlPack/Canvas/Dash/Rpm",
      "TruckManager/ControllerlPack/Canvas/Dash/Fuel",
      "TruckManager/ControllerlPack/Canvas/Progress"}},
    {"drive-pause",
     {"TruckManager/ControllerlPack/Canvas/MapPanel/Frame/Resume",
      "TruckManager/ControllerlPack/Canvas/MapPanel/Frame/Map"}},
    {"drive-tow",
     {"TruckManager/ControllerlPack/Canvas/Tow", "TruckManager/ControllerlPack/Canvas/PricePanel"}},
    {"drive-refuel",
     {"TruckManager/ControllerlPack/Canvas/RefuelPanel/Offer",
      "TruckManager/ControllerlPack/Canvas/RefuelPanel/Accept",
      "TruckManager/ControllerlPack/Canvas/RefuelPanel/Close"}},
    {"drive-refuel-ad",
     {"TruckManager/ControllerlPack/Canvas/RefuelPanel/Offer",
      "TruckManager/ControllerlPack/Canvas/RefuelPanel/Accept",
      "TruckManager/ControllerlPack/Canvas/RefuelPanel/Close"}},
    {"ad-card",
     {"[Sdk] AppLovin Stand-in Ads/Ad Card/Title", "[Sdk] AppLovin Stand-in Ads/Ad Card/Countdown",
      "[Sdk] AppLovin Stand-in Ads/Ad Card/Close"}},
    {"loading-export", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"loading-export-tablet", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"loading-export-wide", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"map-back-from-loading", {"Canvas/DragArea/Map/Node1", "Canvas/Tasks/TaskPanel/Content"}},
    {"map-back-from-loading-tablet",
     {"Canvas/DragArea/Map/Node1", "Canvas/Tasks/TaskPanel/Content"}},
    {"map-back-from-loading-wide", {"Canvas/DragArea/Map/Node1", "Canvas/Tasks/TaskPanel/Content"}},
    {"loading-import", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"loading-import-tablet", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"loading-import-wide", {"Canvas/Map", "Canvas/Left", "Canvas/Fix"}},
    {"boat", {}},
    {"loading", {}},
    {"drive-test", {}},
};

bool IsSky(SDL_Color c) {
    return c.b > 200 && c.r < 140;
}
bool IsSea(SDL_Color c) {
    return c.b > 180 && c.r < 60;
}
bool IsGround(SDL_Color c) {  // the drive's brown earth
    return c.r > 80 && c.r < 130 && c.g > 60 && c.g < 95 && c.b < 70;
}
bool IsFrameYellow(SDL_Color c) {
    return c.r > 240 && c.g > 190 && c.b < 80;
}
bool IsOfferPurple(SDL_Color c) {  // the refuel panel of the offer for an ad
    return c.r > 110 && c.r < 170 && c.g < 70 && c.b > 140;
}
bool IsSack(SDL_Color c) {  // a piece of grain
    return c.r > 220 && c.g > 200 && c.b > 140 && c.b < 190;
}
bool IsBright(SDL_Color c) {
    return c.r + c.g + c.b > 300;
}
bool IsCraneYellow(SDL_Color c) {
    return c.r > 220 && c.g > 170 && c.g < 215 && c.b < 110;
}
bool IsDoorSlate(SDL_Color c) {  // the warehouse's door
    return c.r > 55 && c.r < 95 && c.g > 70 && c.g < 100 && c.b > 90 && c.b < 120;
}

// The screen pixel where the scene's camera shows a world point.
std::pair<int, int> OnScreen(Engine::World& world, const Picture& picture, float x, float y) {
    const auto* camera = world.FindFirstObjectByType<Engine::Camera>();
    const float unit = static_cast<float>(picture.Pixels->h) / (2.0f * camera->Size);
    const Engine::Vector3 at = camera->Object().Position();
    return {static_cast<int>(static_cast<float>(picture.Pixels->w) / 2.0f + (x - at.x) * unit),
            static_cast<int>(static_cast<float>(picture.Pixels->h) / 2.0f - (y - at.y) * unit)};
}

// Runs the list headless into a folder of the build, as the tool does for docs/screenshots.
TEST(ScreenshotsTest, EveryScreenRendersWithTheRegionsItMustShow) {
    const fs::path out = fs::path(GRAVLEN_BINARY_DIR) / "screenshots-test";
    fs::remove_all(out);
    const auto shots =
        ReadShots(fs::path(GRAVLEN_SOURCE_DIR) / "tools" / "screenshots" / "shots.json");
    Platform::LogCapture quiet;
    std::unique_ptr<Engine::AppHost> host;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.Name);
        ASSERT_EQ(RunShot(shot, out, out / "work", host), 0);
        const Picture picture(out / (shot.Name + ".png"));
        ASSERT_TRUE(picture.Pixels) << IMG_GetError();
        const int w = shot.Width, h = shot.Height;
        EXPECT_EQ(picture.Pixels->w, w);
        EXPECT_EQ(picture.Pixels->h, h);
        EXPECT_GT(picture.Colours({0, 0, static_cast<float>(w), static_cast<float>(h)}), 8)
            << "a blank picture";
        const auto expected = ShownObjects.find(shot.Name);
        ASSERT_NE(expected, ShownObjects.end()) << "no regions for this shot";
        for (const std::string& path : expected->second) {
            Engine::GameObject* object = host->GetWorld().FindObject(path);
            ASSERT_TRUE(object && object->ActiveInHierarchy()) << path << " is not shown";
            const auto* rect = object->GetComponent<Engine::RectTransform>();
            ASSERT_NE(rect, nullptr) << path;
            // On the screen's pixels (the canvas is scaled to screens other than 1280 x 720).
            const float scale = host->GetWorld().GetSystem<Engine::UiSystem>()->Scale();
            const Engine::RectF canvas = rect->Current().CanvasBounds();
            const Engine::RectF bounds{canvas.X * scale, canvas.Y * scale, canvas.Width * scale,
                                       canvas.Height * scale};
            EXPECT_TRUE(bounds.X >= -1 && bounds.Y >= -1 && bounds.XMax() <= w + 1 &&
                        bounds.YMax() <= h + 1)
                << path << " runs off the screen";
            EXPECT_GT(picture.Colours(bounds), 2) << path << " shows nothing";
        }
        if (shot.Name == "boat") {
            EXPECT_GT(picture.Count(0, 410, 1280, 520, IsSea), 1000);
            EXPECT_GT(picture.Count(140, 520, 1140, 700, IsFrameYellow), 100);  // the tip's plate
        } else if (shot.Width != 1280 || shot.Height != 720) {
            // The loading scene on a tablet or a wide phone: the whole yard, from the
            // warehouse's door to both posts of the crane, and the sacks the truck brings.
            ASSERT_TRUE(shot.Name.starts_with("loading-"));
            Engine::World& world = host->GetWorld();
            const auto count = [&](float x0, float y0, float x1, float y1, auto test) {
                const auto [left, top] = OnScreen(world, picture, x0, y1);
                const auto [right, bottom] = OnScreen(world, picture, x1, y0);
                return picture.Count(left, top, right, bottom, test);
            };
            EXPECT_GT(count(-18.1f, 0.6f, -15.9f, 0.9f, IsDoorSlate), 200) << "warehouse door";
            EXPECT_GT(count(-14.2f, 0.0f, -14.1f, 4.0f, IsCraneYellow), 50) << "left post";
            EXPECT_GT(count(2.6f, 0.0f, 2.7f, 4.0f, IsCraneYellow), 50) << "right post";
            const int sacks = count(-2.5f, -0.4f, 0.5f, 0.6f, IsSack);
            if (shot.Name.starts_with("loading-import"))
                EXPECT_GT(sacks, 200);
            else
                EXPECT_LT(sacks, 20);
        } else if (shot.Name.starts_with("loading")) {
            if (shot.Name != "loading-export") {  // the farm's yard lies in the desert
                EXPECT_GT(picture.Count(0, 0, 1280, 150, IsSky), 10000);
            }
            // The pieces lie on the truck's beds only when it brings them in.
            const int sacks = picture.Count(640, 440, 1080, 540, IsSack);
            if (shot.Name == "loading-import") {
                EXPECT_EQ(GameData::SceneIndex, SceneIndex::ImportVisit);
                EXPECT_GT(sacks, 200);
            } else {
                EXPECT_LT(sacks, 20);
            }
        } else if (shot.Name == "drive-pause") {
            // The road dimmed under the panel.
            EXPECT_EQ(picture.Count(0, 0, 1280, 200, IsSky), 0);
        } else if (shot.Name == "drive-test" || shot.Name.starts_with("drive-")) {
            EXPECT_GT(picture.Count(0, 0, 1280, 200, IsSky), 10000);
            if (shot.Name == "drive-test")
                EXPECT_GT(picture.Count(0, 560, 1280, 720, IsGround), 10000);
            else  // the earth between the road and the dashboard
                EXPECT_GT(picture.Count(300, 440, 1280, 500, IsGround), 5000);
            // A station's offer on the yellow panel, the offer for an ad on the purple one.
            if (shot.Name.starts_with("drive-refuel")) {
                const bool forAd = shot.Name == "drive-refuel-ad";
                const int yellow = picture.Count(340, 180, 940, 460, IsFrameYellow);
                const int purple = picture.Count(340, 180, 940, 460, IsOfferPurple);
                EXPECT_GT(forAd ? purple : yellow, 5000);
                EXPECT_LT(forAd ? yellow : purple, 100);
            }
        } else if (shot.Name == "ad-card") {
            // The dark card over the whole game, its X dark on the light control.
            EXPECT_LT(picture.Count(0, 0, 1280, 720, IsSky), 100);
            EXPECT_GT(picture.Count(1190, 30, 1250, 90, IsBright), 300);
            EXPECT_GT(picture.Count(1190, 30, 1250, 90, [](SDL_Color c) { return !IsBright(c); }),
                      20);
        } else if (shot.Name == "gift-panel" || shot.Name == "story-page") {
            // The panel's yellow frame round the middle of the screen.
            EXPECT_GT(picture.Count(160, 300, 280, 420, IsFrameYellow), 20);
        }
    }
    CloseHost(host);
    fs::remove_all(out / "work");
}

}  // namespace
}  // namespace Gravlen::Screenshots
