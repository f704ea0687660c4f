// The screens on the shapes of a 16:9 screen, a 19.5:9 phone and a 4:3 tablet, checked region
// by region in their screenshots (left in the build folder for a look).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/render/SdlHandles.h"
#include "game/src/GameComponents.h"
#include "game/src/state/GameData.h"
#include "platform/Files.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

namespace fs = std::filesystem;

struct Screen {
    int Width, Height;
    std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

struct Rgb {
    int r, g, b;
};

Rgb FromUnit(const nlohmann::json& c) {
    return {static_cast<int>(std::lround(c.at(0).get<float>() * 255)),
            static_cast<int>(std::lround(c.at(1).get<float>() * 255)),
            static_cast<int>(std::lround(c.at(2).get<float>() * 255))};
}

// A screenshot read back as RGBA.
class Picture {
public:
    explicit Picture(const fs::path& path) {
        Engine::SurfacePtr loaded(IMG_Load(path.string().c_str()));
        if (loaded)
            _pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool IsRead() const { return _pixels != nullptr; }
    int Width() const { return _pixels->w; }
    int Height() const { return _pixels->h; }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(_pixels->pixels) + y * _pixels->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    bool Near(int x, int y, Rgb c, int tolerance = 10) const {
        const Rgb p = At(x, y);
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    }
    // Sky: blue well above red.
    bool IsSky(int x, int y) const {
        const Rgb p = At(x, y);
        return p.b > p.r + 60 && p.b > p.g + 15;
    }
    // On the colour line of a vertical gradient from top to bottom.
    bool OnGradient(int x, int y, Rgb top, Rgb bottom, float tolerance = 8.0f) const {
        const Rgb p = At(x, y);
        const float d[3] = {float(bottom.r - top.r), float(bottom.g - top.g),
                            float(bottom.b - top.b)};
        const float q[3] = {float(p.r - top.r), float(p.g - top.g), float(p.b - top.b)};
        const float length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const float t = std::clamp(
            length2 > 0 ? (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / length2 : 0.0f, 0.0f, 1.0f);
        float off = 0.0f;
        for (int i = 0; i < 3; ++i)
            off += (q[i] - t * d[i]) * (q[i] - t * d[i]);
        return off <= tolerance * tolerance;
    }

private:
    Engine::SurfacePtr _pixels;
};

const Screen Screens[] = {{1280, 720}, {2340, 1080}, {2048, 1536}};

fs::path Folder(const std::string& name) {
    const fs::path folder = fs::path(GRAVLEN_BINARY_DIR) / "screen-shapes" / name;
    fs::create_directories(folder);
    return folder;
}

// Runs the game headless on a screen of that shape with a script; the scene file, when
// given, replaces the game's scene list.
void RunGame(const Screen& screen, const fs::path& folder, const std::string& script,
             const fs::path& scene = {}, const std::function<void()>& setUp = {}) {
    std::ofstream(folder / "run.txt") << script;
    std::vector<std::string> args{
        "--headless", "--screen",     screen.Name(), "--script", (folder / "run.txt").string(),
        "--out",      folder.string()};
    if (!scene.empty())
        args.insert(args.end(), {"--scene", scene.string()});
    Testing::FreshGameState state;
    if (setUp)
        setUp();
    Engine::AppHost host(Engine::ParseCommandLine(args), GRAVLEN_ASSETS_DIR);
    ASSERT_EQ(host.Run(RegisterGameComponents), 0) << screen.Name();
}

nlohmann::json Asset(const std::string& path) {
    return nlohmann::json::parse(Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / path));
}

class ScreenShapes : public ::testing::TestWithParam<Screen> {};

// The pixels of one colour around where a circle should be: its bounds.
struct Bounds {
    int Left, Right, Top, Bottom;
    bool Found() const { return Right >= Left; }
    float Width() const { return static_cast<float>(Right - Left); }
    float Height() const { return static_cast<float>(Bottom - Top); }
};

Bounds ColourAround(const Picture& shot, float x, float y, float radius, Rgb colour) {
    Bounds b{shot.Width(), -1, shot.Height(), -1};
    for (int py = std::max(0, static_cast<int>(y - 1.5f * radius));
         py < std::min(shot.Height(), static_cast<int>(y + 1.5f * radius)); ++py)
        for (int px = std::max(0, static_cast<int>(x - 1.5f * radius));
             px < std::min(shot.Width(), static_cast<int>(x + 1.5f * radius)); ++px)
            if (shot.Near(px, py, colour, 6)) {
                b.Left = std::min(b.Left, px);
                b.Right = std::max(b.Right, px);
                b.Top = std::min(b.Top, py);
                b.Bottom = std::max(b.Bottom, py);
            }
    return b;
}

// A sun of a cover picture drawn whole and round, at the size an even scale gives it.
void ExpectRoundSun(const Picture& shot, float x, float y, float radius, Rgb colour) {
    const Bounds sun = ColourAround(shot, x, y, radius, colour);
    ASSERT_TRUE(sun.Found()) << "no sun";
    EXPECT_GT(sun.Top, 0) << "the sun is cut at the top";
    EXPECT_LT(sun.Right, shot.Width() - 1) << "the sun is cut at the side";
    EXPECT_NEAR(sun.Width() / sun.Height(), 1.0f, 0.05f) << "the sun is an ellipse";
    EXPECT_NEAR(sun.Width(), 2.0f * radius, 0.05f * radius) << "the picture is not scaled evenly";
}

// The first screen's background keeps its proportions (the sun stays round) and covers the
// screen: sky reaches both side edges, with no band of another colour.
TEST_P(ScreenShapes, FirstScreenBackgroundCoversWithItsProportions) {
    const Screen screen = GetParam();
    const fs::path folder = Folder("first-" + screen.Name());
    RunGame(screen, folder, "wait 0.2\nscreenshot first.png\n");
    const Picture shot(folder / "first.png");
    ASSERT_TRUE(shot.IsRead());
    // Where a cover keeps the 1280 x 720 picture's sun (960, 220, radius 70): scaled evenly to
    // fill the screen, cut at the sides or, keeping the bottom edge, at the top.
    const float cover = std::max(screen.Width / 1280.0f, screen.Height / 720.0f);
    const float sunX = screen.Width / 2.0f + (960.0f - 640.0f) * cover;
    const float sunY = screen.Height - (720.0f - 220.0f) * cover;
    const float radius = 70.0f * cover;
    ExpectRoundSun(shot, sunX, sunY, radius, {0xff, 0xca, 0x28});
    for (int y = shot.Height() / 10; y < shot.Height() / 3; y += 7) {
        EXPECT_TRUE(shot.IsSky(1, y)) << "left edge at " << y;
        EXPECT_TRUE(shot.IsSky(shot.Width() - 2, y)) << "right edge at " << y;
    }
}

// The ferry's picture covers the screen with its proportions (its sun stays round), and the
// ferry carries the player's own truck and trailer, the garage's art of them: the medium
// truck's blue cab in front (to the right) of the long trailer's blue box.
TEST_P(ScreenShapes, FerryKeepsItsProportionsAndCarriesThePlayersTruckAndTrailer) {
    const Screen screen = GetParam();
    const fs::path folder = Folder("boat-" + screen.Name());
    RunGame(screen, folder, "wait 0.5\nscreenshot boat.png\n", "scenes/BoatScene.json", [] {
        GameData::TruckIndex = 4;
        GameData::TrailerIndex = 2;
    });
    const Picture shot(folder / "boat.png");
    ASSERT_TRUE(shot.IsRead());
    const float cover = std::max(screen.Width / 1280.0f, screen.Height / 720.0f);
    ExpectRoundSun(shot, screen.Width / 2.0f + (1020.0f - 640.0f) * cover,
                   screen.Height / 2.0f + (170.0f - 360.0f) * cover, 80.0f * cover,
                   {0xff, 0xf3, 0xe0});
    // The deck: its middle 95 reference units left of the screen's, 270 above the bottom.
    const float scale = std::min(screen.Width / 1280.0f, screen.Height / 720.0f);
    const int deckX = static_cast<int>(screen.Width / 2.0f - 95.0f * scale);
    const int deckY = static_cast<int>(screen.Height - 270.0f * scale);
    const Rgb cab{0x2f, 0x6e, 0x8f}, box{0x4a, 0x6f, 0xa5};
    long cabX = 0, boxX = 0;
    int cabs = 0, boxes = 0;
    for (int y = deckY - static_cast<int>(160 * scale); y < deckY; y += 2)
        for (int x = deckX - static_cast<int>(400 * scale); x < deckX + 400 * scale; x += 2) {
            if (shot.Near(x, y, cab, 4))
                cabX += x, ++cabs;
            if (shot.Near(x, y, box, 4))
                boxX += x, ++boxes;
        }
    const float area = scale * scale / 4.0f;  // pixels counted per square reference unit
    EXPECT_GT(cabs, 1500 * area) << "no truck on the deck";
    EXPECT_GT(boxes, 3000 * area) << "no trailer on the deck";
    if (cabs > 0 && boxes > 0) {
        EXPECT_GT(cabX / cabs, boxX / boxes) << "the trailer is not behind the truck";
    }
}

// A story page in French (the longest texts) on an opaque panel: the garage behind does not
// show through the panel beside the picture.
TEST_P(ScreenShapes, StoryPageIsOpaque) {
    const Screen screen = GetParam();
    const fs::path folder = Folder("story-" + screen.Name());
    Testing::LanguageOverride language("Swedish");  // opens the list: choose French there
    RunGame(screen, folder,
            "wait 0.2\ntap Canvas/AgePanel/Keypad/Key2\ntap Canvas/AgePanel/Keypad/Key5\n"
            "tap Canvas/AgePanel/Keypad/Accept\nwait 0.3\nkey Keyboard/PageDown\nwait 0.1\n"
            "tap Canvas/LanguagePanel/Viewport/List/Row10\nwait 0.3\n"
            "tap Canvas/TutorialPanel/Frame/Skip\nwait 1\n"
            "tap StoryPanel/Frame/Next\ntap StoryPanel/Frame/Next\ntap StoryPanel/Frame/Next\n"
            "tap StoryPanel/Frame/Next\ntap StoryPanel/Frame/Next\nwait 0.3\n"
            "screenshot page5.png\n");
    const Picture shot(folder / "page5.png");
    ASSERT_TRUE(shot.IsRead());
    // Reference canvas points left and right of the picture, inside the 960 x 680 frame.
    const float scale = std::min(screen.Width / 1280.0f, screen.Height / 720.0f);
    const Rgb panel{0x37, 0x47, 0x4f};
    for (const float x : {200.0f, 1080.0f})
        for (const float y : {150.0f, 300.0f, 450.0f}) {
            const int px = static_cast<int>(screen.Width / 2 + (x - 640) * scale);
            const int py = static_cast<int>(screen.Height / 2 - (y - 360) * scale);
            EXPECT_TRUE(shot.Near(px, py, panel, 4)) << x << ", " << y;
        }
}

// The three track types: the sky covers the screen, no sky shows under the far hills, and
// the grass band runs along the terrain at an even thickness, without notches.
TEST_P(ScreenShapes, TrackSceneryCoversAndTheGrassBandIsEven) {
    const Screen screen = GetParam();
    const struct {
        int Type;
        const char* Name;
    } tracks[] = {{0, "Meadow"}, {1, "Desert"}, {2, "Snow"}};
    const nlohmann::json drive = Asset("scenes/DriveTest.json");
    for (const auto& track : tracks) {
        const fs::path folder = Folder(std::string("track-") + track.Name + "-" + screen.Name());
        nlohmann::json scene = drive;
        bool routed = false;
        for (auto& object : scene.at("objects")) {
            if (!object.contains("components"))
                continue;
            for (auto& component : object["components"])
                if (component.value("type", "") == "DriveTestPilot") {
                    component["fields"]["Tracks"] = {track.Type, track.Type, track.Type};
                    routed = true;
                }
        }
        ASSERT_TRUE(routed);
        std::ofstream(folder / "scene.json") << scene.dump();
        RunGame(screen, folder, "wait 0.15\nscreenshot track.png\n", folder / "scene.json");
        const Picture shot(folder / "track.png");
        ASSERT_TRUE(shot.IsRead()) << track.Name;

        const nlohmann::json terrain =
            Asset(std::string("templates/track/") + track.Name + "Terrain.json");
        nlohmann::json shape;
        for (const auto& component : terrain.at("components"))
            if (component.value("type", "") == "SplineShape")
                shape = component.at("fields");
        const Rgb fill = FromUnit(shape.at("FillColor")), grass = FromUnit(shape.at("EdgeColor"));
        const float band = shape.at("EdgeWidth").get<float>() * screen.Height / 10.0f;
        const std::string scenery =
            Platform::Files::ReadAllText(fs::path(GRAVLEN_ASSETS_DIR) / "templates/track" /
                                         (std::string(track.Name) + "Scenery.json"));
        const auto at = scenery.find("\"FillBelow\": ");
        ASSERT_NE(at, std::string::npos) << track.Name;
        const Rgb hills = FromUnit(
            nlohmann::json::parse(scenery.substr(at + 13, scenery.find(']', at) - at - 12)));
        // The sky's gradient stops, from its picture.
        std::string lower = track.Name;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        const std::string sky = Platform::Files::ReadAllText(
            fs::path(GRAVLEN_ASSETS_DIR) / "sprites/track" / (lower + "_sky.svg"));
        std::vector<Rgb> stops;
        for (std::size_t k = sky.find("stop-color=\"#"); k != std::string::npos;
             k = sky.find("stop-color=\"#", k + 1)) {
            const unsigned long v = std::stoul(sky.substr(k + 13, 6), nullptr, 16);
            stops.push_back({int(v >> 16), int((v >> 8) & 255), int(v & 255)});
        }
        ASSERT_EQ(stops.size(), 2u) << track.Name;
        // Snow's white band lies on its sky's gradient: the band is not sky.
        auto isSky = [&](int x, int y) {
            return shot.OnGradient(x, y, stops[0], stops[1]) && !shot.Near(x, y, grass, 6);
        };

        EXPECT_TRUE(isSky(1, 1) && isSky(shot.Width() - 2, 1)) << track.Name;
        int evenColumns = 0;
        for (int x = 2; x < shot.Width() - 2; x += 3) {
            int grassRun = 0, grassTop = -1;
            for (int y = 2; y < shot.Height(); ++y) {
                // Sky right under the hills' edge (through at most a blended pixel) shows
                // through them; a gap is taller than any blending or a passing puff of smoke.
                auto skyBelow = [&] {
                    const int tall = shot.Height() / 60;
                    for (int k = 0; k < tall; ++k)
                        if (y + k >= shot.Height() || !isSky(x, y + k))
                            return false;
                    return true;
                };
                if (isSky(x, y) && !isSky(x, y - 1) &&
                    (shot.Near(x, y - 1, hills, 6) || shot.Near(x, y - 2, hills, 6)) && skyBelow())
                    ADD_FAILURE() << track.Name << ": sky under the hills at " << x << ", " << y;
                if ((shot.Near(x, y, grass, 6) && !shot.Near(x, y, hills, 4))) {
                    if (grassRun == 0)
                        grassTop = y;
                    ++grassRun;
                    continue;
                }
                if (grassRun == 0)
                    continue;
                // The band ends: on the fill (past a blended pixel or two), it is the terrain's
                // edge; its top open to sky or hills means nothing stands on it here.
                const bool onFill = shot.Near(x, y, fill, 12) ||
                                    (y + 2 < shot.Height() && (shot.Near(x, y + 1, fill, 12) ||
                                                               shot.Near(x, y + 2, fill, 12)));
                const bool open = grassTop > 2 &&
                                  (isSky(x, grassTop - 2) || shot.Near(x, grassTop - 2, hills, 12));
                if (onFill && open) {
                    EXPECT_GE(grassRun, 0.75f * band) << track.Name << ": notch at " << x;
                    EXPECT_LE(grassRun, 2.5f * band + 2) << track.Name << " at " << x;
                    ++evenColumns;
                    break;
                }
                grassRun = 0;
            }
        }
        EXPECT_GT(evenColumns, shot.Width() / 3 / 2) << track.Name << ": too little open ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return "_" + info.param.Name();
                         });

}  // namespace
}  // namespace Gravlen
