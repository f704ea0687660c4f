#include "engine/render/DrawHelpers.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlHandles.h"
#include "tests/support/PixelProbe.h"

namespace Engine {
namespace {

// Two regions of one texture drawn side by side, as a nine-slice's bands are: the texel
// column at their shared edge must be drawn by one of them. Rounding each region's start and
// width apart left it out where the edge lies at 39.6 texels.
TEST(DrawQuadRegion, RegionsSharingAnEdgeLeaveNoTexelOut) {
    OffscreenRenderTarget target(64, 1);
    SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, 100, 1, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(strip);
    for (int x = 0; x < 100; ++x)
        static_cast<Uint32*>(strip->pixels)[x] = SDL_MapRGBA(strip->format, 2 * x, 0, 0, 255);
    TexturePtr texture(SDL_CreateTextureFromSurface(target.Sdl(), strip.get()));
    ASSERT_TRUE(texture);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    const SDL_Color white{255, 255, 255, 255};
    const float edge = 29.2f, end = 59.6f;
    const SDL_FPoint left[4] = {{0, 1}, {edge, 1}, {edge, 0}, {0, 0}};
    const SDL_FPoint right[4] = {{edge, 1}, {end, 1}, {end, 0}, {edge, 0}};
    DrawQuadRegion(target.Sdl(), texture.get(), left, white, {0.104f, 0, 0.292f, 1});
    DrawQuadRegion(target.Sdl(), texture.get(), right, white, {0.396f, 0, 0.304f, 1});
    target.Present();
    std::set<int> shown;
    for (int x = 0; x < 59; ++x)
        shown.insert(Testing::PixelAt(target.Surface(), x, 0).r / 2);
    EXPECT_TRUE(shown.count(39)) << "the texel at the shared edge is missing";
}

}  // namespace
}  // namespace Engine
