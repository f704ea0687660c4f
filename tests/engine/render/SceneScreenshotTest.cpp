#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SplineShape.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/PixelProbe.h"

namespace Engine {
namespace {

// A camera, a sprite, a filled terrain outline and a little UI, as a scene file carries them.
const char* SampleScene = R"({
  "name": "Sample",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "fields": {"Size": 5, "BackgroundColor": [0.2, 0.3, 0.5]}}]},
    {"name": "Truck", "transform": {"position": [-4, 1, 0]},
     "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "sprites/truck", "SortingOrder": 2}}]},
    {"name": "Mirrored", "transform": {"position": [4, 1, 0], "scale": [-1, 1]},
     "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "sprites/truck"}}]},
    {"name": "Turned", "transform": {"position": [0, 2.5, 0], "rotation": 90},
     "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "sprites/truck"}}]},
    {"name": "Behind", "transform": {"position": [-4.5, 1, 0]},
     "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "sprites/crate", "SortingOrder": 1}}]},
    {"name": "InFront", "transform": {"position": [-3.2, 1, 0]},
     "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "sprites/crate", "SortingOrder": 3,
                                                          "Color": [0, 1, 0]}}]},
    {"name": "Ground",
     "components": [{"type": "SplineShape", "fields": {
        "Points": [[-10, -6], [-10, -3], [-3, -2.5], [3, -3.5], [10, -3], [10, -6]],
        "FillColor": [0.45, 0.3, 0.15], "EdgeColor": [0.2, 0.6, 0.2], "EdgeWidth": 0.2}}]},
    {"name": "Canvas",
     "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [
       {"name": "Badge", "transform": {"position": [-20, -20, 0]},
        "components": [
          {"type": "RectTransform", "fields": {"AnchorMin": [1, 1], "AnchorMax": [1, 1],
                                               "Pivot": [1, 1], "SizeDelta": [200, 100]}},
          {"type": "Image", "fields": {"Color": [0.9, 0.1, 0.1]}}]},
       {"name": "Title", "transform": {"position": [0, -60, 0]},
        "components": [
          {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
                                               "SizeDelta": [600, 100]}},
          {"type": "TextLabel", "fields": {"Text": "Грузовик トラック", "FontSize": 60,
                                           "Color": [1, 1, 1]}}]},
       {"name": "Fuel", "transform": {"position": [40, 40, 0]},
        "components": [
          {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [0, 0],
                                               "Pivot": [0, 0], "SizeDelta": [200, 40]}},
          {"type": "Image", "fields": {"Sprite": "sprites/button", "IsFilled": true,
                                       "FillAmount": 0.5}}]}
     ]}
  ]
})";

using ::Testing::PixelAt;

bool Near(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

// Whether any pixel of the box differs from the background.
bool HasContent(SDL_Surface* s, SDL_Rect box, SDL_Color background) {
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (!Near(PixelAt(s, x, y), background))
                return true;
    return false;
}

// A 640 x 360 offscreen world with rendering and UI, and its screenshot after two frames.
class ScreenshotWorld {
public:
    ScreenshotWorld() : _world(Options()) {
        RegisterRenderComponents(_world.Registry());
        RegisterUiComponents(_world.Registry());
        _render = &_world.AddSystem(
            std::make_unique<RenderSystem>(std::make_unique<OffscreenRenderTarget>(640, 360)));
        _world.AddSystem(std::make_unique<UiSystem>());
    }
    World& GetWorld() { return _world; }

    // Draws a frame, saves the next one as name.png and reads it back as RGBA; null on failure.
    SurfacePtr Shoot(const std::string& name) {
        const std::string path = std::string(GRAVLEN_BINARY_DIR) + "/screens/" + name + ".png";
        std::filesystem::remove(path);
        _world.Frame();
        _render->RequestScreenshot(path);
        _world.Frame();
        SurfacePtr loaded(IMG_Load(path.c_str()));
        if (!loaded)
            return nullptr;
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

private:
    static WorldOptions Options() {
        WorldOptions options;
        options.AssetsRoot = GRAVLEN_ASSETS_DIR;
        return options;
    }
    World _world;
    RenderSystem* _render = nullptr;
};

TEST(SceneScreenshotTest, HeadlessScreenshotShowsCameraSpritesSplineAndUi) {
    ScreenshotWorld screen;
    World& world = screen.GetWorld();
    world.Assets().AddTemplate("Sample", nlohmann::json::parse(SampleScene));
    GameObject& scene = world.Instantiate("Sample");
    scene.Find("Ground")->GetComponent<SplineShape>()->Refresh();

    SurfacePtr shot = screen.Shoot("sample");
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, 640);
    ASSERT_EQ(shot->h, 360);
    const SDL_Color background = Color{0.2f, 0.3f, 0.5f}.ToSdl();
    // 36 pixels per world unit; the UI is drawn at half the reference size.
    EXPECT_TRUE(Near(PixelAt(shot.get(), 20, 100), background));  // empty sky
    // Sorting order decides overlaps: the truck covers one crate, the other (tinted green)
    // covers the truck.
    EXPECT_TRUE(Near(PixelAt(shot.get(), 158, 144), {217, 130, 43, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), 211, 144), {0, 121, 0, 255}));
    // Mirrored: the cab is on the left. Turned a quarter: the body stands upright.
    EXPECT_TRUE(Near(PixelAt(shot.get(), 451, 142), {43, 108, 176, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), 482, 144), {217, 130, 43, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), 319, 103), {217, 130, 43, 255}));
    const SDL_Color ground = Color{0.45f, 0.3f, 0.15f}.ToSdl();
    EXPECT_TRUE(Near(PixelAt(shot.get(), 320, 330), ground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), 580, 35), Color{0.9f, 0.1f, 0.1f}.ToSdl()));  // badge
    EXPECT_TRUE(HasContent(shot.get(), {170, 15, 300, 50}, background));  // the title's glyphs
    // The gauge over the ground is filled half-way: only its left half shows.
    EXPECT_FALSE(Near(PixelAt(shot.get(), 35, 330), ground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), 95, 330), ground));
}

// A full-screen picture whose sky is a top-to-bottom gradient: no line of the top colour
// along the first row, the colour changes down the screen.
TEST(SceneScreenshotTest, AGradientSkyFillsTheScreenFromTheTopRowDown) {
    ScreenshotWorld screen;
    World& world = screen.GetWorld();
    world.Assets().AddTemplate("Sky", nlohmann::json::parse(R"({
      "name": "Sky",
      "children": [
        {"name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "fields": {"BackgroundColor": [1, 0, 1]}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
         "children": [
           {"name": "Background",
            "components": [
              {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1]}},
              {"type": "Image", "fields": {"Sprite": "sprites/preset/background"}}]}]}]
    })"));
    world.Instantiate("Sky");

    SurfacePtr shot = screen.Shoot("sky");
    ASSERT_TRUE(shot) << IMG_GetError();
    for (int x : {0, 200, 639}) {
        const SDL_Color first = PixelAt(shot.get(), x, 0);
        EXPECT_LT(first.r, 100) << x;  // the deep blue of the sky's first stop
        EXPECT_TRUE(Near(first, PixelAt(shot.get(), x, 1))) << x;
        EXPECT_TRUE(Near(first, PixelAt(shot.get(), x, 2))) << x;
    }
    // Two fifths of the way down the sky is part way to its pale last stop.
    const SDL_Color lower = PixelAt(shot.get(), 20, 150);
    EXPECT_GT(lower.r, 120);
    EXPECT_LT(lower.r, 170);
}

}  // namespace
}  // namespace Engine
