/*
 * Renders one frame of UI into an offscreen surface and reads pixels back to check group alpha,
 * clipping and text alignment. The fixture sets up the render system, the UI system, a camera and
 * a canvas; the test adds rectangles in canvas units, and At converts those units to surface
 * pixels. Pixels are read after the frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Draws UI on a 640 x 360 offscreen target (half the reference size) over black.
class UiDrawTest : public ::testing::Test {
protected:
    UiDrawTest() : _world(Options()) {
        auto target = std::make_unique<OffscreenRenderTarget>(640, 360);
        // Taken before the move: the render system gets the ownership, and this pointer is just
        // for reading the surface.
        _target = target.get();
        _world.AddSystem(std::make_unique<RenderSystem>(std::move(target)));
        _world.AddSystem(std::make_unique<UiSystem>());
        auto& camera = _world.CreateObject("Camera").AddComponent<Camera>();
        camera.BackgroundColor = {0, 0, 0, 1};
        _canvas = &_world.CreateObject("Canvas");
        _canvas->AddComponent<RectTransform>();
        _canvas->AddComponent<Canvas>();
    }
    // Static because it is called in the initializer of _world, before the other members exist.
    static WorldOptions Options() {
        WorldOptions o;
        o.AssetsRoot = GRAVLEN_ASSETS_DIR;
        return o;
    }
    GameObject& Rect(GameObject& parent, float x, float y, float w, float h) {
        GameObject& o = _world.CreateObject("Rect", &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.AnchorMin = r.AnchorMax = r.Pivot = {0, 0};
        r.SizeDelta = {w, h};
        o.SetLocalPosition({x, y, 0});
        return o;
    }
    // A pixel at reference-canvas coordinates.
    SDL_Color At(float x, float y) const {
        SDL_Surface* s = _target->Surface();
        // Row 0 of the surface is at the top while canvas y goes up: (100, 100) reads column 50,
        // row 309.
        const int px = static_cast<int>(x / 2), py = 359 - static_cast<int>(y / 2);
        // The pitch is in bytes, so the row is found on a byte pointer before pixels are counted
        // as 32-bit values.
        const auto* row = static_cast<const Uint8*>(s->pixels) + py * s->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[px], s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    bool HasInk(float x0, float y0, float x1, float y1) const {
        // Steps of 2 units move one pixel at a time; the upper bounds are left out.
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2)
                if (At(x, y).r > 100)
                    return true;
        return false;
    }

    World _world;
    OffscreenRenderTarget* _target;
    GameObject* _canvas;
};

TEST_F(UiDrawTest, GroupAlphaClippingAndTextAlignmentShowOnScreen) {
    GameObject& faded = Rect(*_canvas, 0, 0, 200, 200);
    faded.AddComponent<CanvasGroup>().Alpha = 0.5f;
    Rect(faded, 0, 0, 200, 200).AddComponent<Image>().Tint = {1, 0, 0, 1};

    GameObject& clip = Rect(*_canvas, 400, 0, 200, 200);
    clip.AddComponent<ClipRect>();
    // Spans x 500 to 800 against a clip area of 400 to 600, so green may show from 500 to 600.
    Rect(clip, 100, 0, 300, 200).AddComponent<Image>().Tint = {0, 1, 0, 1};  // past the clip

    GameObject& box = Rect(*_canvas, 700, 100, 500, 400);
    auto& label = box.AddComponent<TextLabel>();
    label.SetText("MMMM");
    label.FontSize = 60;
    label.Alignment = TextAnchor::LowerRight;
    label.Tint = {1, 1, 1, 1};

    _world.Frame();
    EXPECT_NEAR(At(100, 100).r, 128, 3);  // half of the red
    EXPECT_EQ(At(550, 100).g, 255);       // inside the clip area
    EXPECT_EQ(At(650, 100).g, 0);         // cut off
    // The label's box is 700 to 1200 by 100 to 500: ink is expected near its bottom right and none
    // in its upper left.
    EXPECT_TRUE(HasInk(900, 100, 1200, 200));
    EXPECT_FALSE(HasInk(700, 300, 1000, 500));
}

}  // namespace
}  // namespace Engine
