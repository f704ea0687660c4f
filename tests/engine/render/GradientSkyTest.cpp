#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/PixelProbe.h"

namespace Engine {
namespace {

TEST(SvgVerticalGradient, KnowsOnlyAWholeRectangleFilledStraightDown) {
    const std::string head =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="210" height="110" viewBox="0 0 210 110">)svg";
    const std::string stops =
        R"svg(<stop offset="0" stop-color="#5fb8f5"/><stop offset="1" stop-color="#BFE6FF"/>)svg";
    auto svg = [&](const std::string& gradient, const std::string& shapes) {
        return head + "<defs><linearGradient id=\"g\" " + gradient + ">" + stops +
               "</linearGradient></defs>" + shapes + "</svg>";
    };
    const std::string down = R"svg(x1="0" y1="0" x2="0" y2="1")svg";
    const std::string whole = R"svg(<rect width="210" height="110" fill="url(#g)"/>)svg";
    const VerticalGradient sky{Color::FromBytes(0x5f, 0xb8, 0xf5),
                               Color::FromBytes(0xbf, 0xe6, 0xff)};
    const struct {
        std::string Svg;
        std::optional<VerticalGradient> Expected;
    } cases[] = {
        {svg(down, whole), sky},
        {svg(down, R"svg(<rect x="0" y="0" width="210" height="110" fill="url(#g)"/>)svg"), sky},
        // Sideways, part of the picture, something more drawn, see-through or another fill.
        {svg(R"svg(x1="0" y1="0" x2="1" y2="0")svg", whole), std::nullopt},
        {svg(down, R"svg(<rect width="200" height="110" fill="url(#g)"/>)svg"), std::nullopt},
        {svg(down, whole + R"svg(<circle cx="5" cy="5" r="3" fill="#fff"/>)svg"), std::nullopt},
        {svg(down, whole + whole), std::nullopt},
        {svg(down, R"svg(<rect width="210" height="110" fill="url(#g)" opacity="0.5"/>)svg"),
         std::nullopt},
        {svg(down, R"svg(<rect width="210" height="110" fill="#ffffff"/>)svg"), std::nullopt},
        {head +
             R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
             R"svg(<stop offset="0" stop-color="#000000" stop-opacity="0"/>)svg"
             R"svg(<stop offset="1" stop-color="#ffffff"/></linearGradient></defs>)svg" +
             whole + "</svg>",
         std::nullopt},
        {head + whole + "</svg>", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgVerticalGradient(c.Svg), c.Expected) << c.Svg;
}

// The sky drawn from colours at its corners against the sky drawn from its rasterised
// picture, as it was: the same colours on every row.
TEST(GradientSkyTest, LooksAsThePictureDid) {
    SDL_Surface* pictures[2] = {};
    std::unique_ptr<World> worlds[2];
    for (int old = 0; old < 2; ++old) {
        WorldOptions options;
        options.AssetsRoot = GRAVLEN_ASSETS_DIR;
        worlds[old] = std::make_unique<World>(options);
        auto target = std::make_unique<OffscreenRenderTarget>(320, 180);
        pictures[old] = target->Surface();
        auto& render = worlds[old]->AddSystem(std::make_unique<RenderSystem>(std::move(target)));
        render.SetFillAsBefore(old == 1);
        worlds[old]->CreateObject("Camera").AddComponent<Camera>();
        auto& sky = worlds[old]->CreateObject("Sky").AddComponent<SpriteRenderer>();
        sky.Picture = worlds[old]->Assets().Load<Sprite>("sprites/track/meadow_sky");
        ASSERT_TRUE(sky.Picture && sky.Picture->Gradient);
        sky.CoverView = true;
        sky.RasterScale = 0.25f;
        worlds[old]->Frame();
    }
    // The picture, rasterised at a size rounded up, keeps its proportions and leaves the last
    // rows of the view to the camera's clear; the gradient reaches the edge.
    int worst = 0;
    for (int y = 0; y < 172; ++y)
        for (int x : {0, 160, 319}) {
            const SDL_Color a = Testing::PixelAt(pictures[0], x, y);
            const SDL_Color b = Testing::PixelAt(pictures[1], x, y);
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 3);
    const SDL_Color top = Testing::PixelAt(pictures[0], 100, 0);
    EXPECT_LT(top.r, 110);  // the sky's deep first stop, not the camera's clear
}

}  // namespace
}  // namespace Engine
