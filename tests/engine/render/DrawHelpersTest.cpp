#include "engine/render/DrawHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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

// A picture with its parts in separate strips: nothing, a faint dot over an opaque bottom,
// an opaque band over clear rows, and a narrow last strip that is opaque throughout, of one
// colour.
SurfacePtr StripPicture() {
    SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, 200, 40, 32, SDL_PIXELFORMAT_RGBA32));
    auto put = [&](int x0, int x1, int y0, int y1, Uint8 a) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                static_cast<Uint32*>(p->pixels)[y * p->w + x] =
                    SDL_MapRGBA(p->format, static_cast<Uint8>(x), static_cast<Uint8>(4 * y), 90, a);
    };
    SDL_FillRect(p.get(), nullptr, 0);
    put(70, 71, 10, 11, 100);
    put(64, 128, 20, 40, 255);
    put(130, 190, 5, 30, 255);
    put(150, 160, 30, 32, 40);
    const SDL_Rect flat{192, 0, 8, 40};
    SDL_FillRect(p.get(), &flat, SDL_MapRGBA(p->format, 40, 170, 60, 255));
    return p;
}

TEST(MeasureCoverage, FindsEachStripsSeenAndOpaqueRows) {
    const SurfacePtr picture = StripPicture();
    const PictureCoverage coverage = MeasureCoverage(picture.get());
    ASSERT_EQ(coverage.Strips.size(), 4u);
    EXPECT_EQ(coverage.Width, 200);
    EXPECT_EQ(coverage.Height, 40);
    const struct {
        int X, Width, Top, Solid, End;
    } expected[] = {
        {0, 64, 40, 40, 40}, {64, 64, 10, 20, 40}, {128, 64, 5, 32, 32}, {192, 8, 0, 0, 40}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& s = coverage.Strips[i];
        EXPECT_EQ(std::vector<int>({s.X, s.Width, s.Top, s.Solid, s.End}),
                  std::vector<int>({expected[i].X, expected[i].Width, expected[i].Top,
                                    expected[i].Solid, expected[i].End}))
            << "strip " << i;
        EXPECT_EQ(s.Flat, i == 3) << "strip " << i;
    }
    const SDL_Color one = coverage.Strips[3].Color;
    EXPECT_EQ(std::vector<int>({one.r, one.g, one.b, one.a}), std::vector<int>({40, 170, 60, 255}));
    // Without an alpha channel nothing is known: the picture is drawn whole.
    SurfacePtr flat(SDL_CreateRGBSurfaceWithFormat(0, 80, 8, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_TRUE(MeasureCoverage(flat.get()).Strips.empty());
}

// Drawn by strips, the picture (or a part of it, as a nine-slice's band) looks as it does
// drawn whole, over a patterned background: untinted (opaque rows unblended, the flat ones
// filled), under an opaque tint and under a see-through one.
TEST(DrawByStrips, LooksAsThePictureDrawnWhole) {
    const SurfacePtr picture = StripPicture();
    const PictureCoverage coverage = MeasureCoverage(picture.get());
    const struct {
        SDL_Color Tint;
        SDL_Rect Src;
    } cases[] = {{{255, 255, 255, 255}, {0, 0, 200, 40}},
                 {{200, 120, 255, 255}, {0, 0, 200, 40}},
                 {{200, 120, 255, 128}, {0, 0, 200, 40}},
                 {{255, 255, 255, 255}, {30, 8, 170, 27}}};
    for (const auto& [tint, src] : cases) {
        SurfacePtr shots[2];
        for (int byStrips = 0; byStrips < 2; ++byStrips) {
            OffscreenRenderTarget target(220, 60);
            for (int y = 0; y < 60; y += 4) {
                SDL_SetRenderDrawColor(target.Sdl(), static_cast<Uint8>(4 * y), 200, 30, 255);
                const SDL_Rect band{0, y, 220, 2};
                SDL_RenderFillRect(target.Sdl(), &band);
            }
            TexturePtr texture(SDL_CreateTextureFromSurface(target.Sdl(), picture.get()));
            ASSERT_TRUE(texture);
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            const SDL_FRect dst{10, 12, static_cast<float>(src.w), static_cast<float>(src.h)};
            if (byStrips) {
                ASSERT_TRUE(DrawByStrips(target.Sdl(), texture.get(), coverage, src, dst, tint));
            } else {
                SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture.get(), tint.a);
                SDL_RenderCopyF(target.Sdl(), texture.get(), &src, &dst);
            }
            SDL_BlendMode mode{};
            SDL_GetTextureBlendMode(texture.get(), &mode);
            EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "the texture keeps its blending";
            target.Present();
            shots[byStrips].reset(SDL_DuplicateSurface(target.Surface()));
        }
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 220; ++x) {
                const SDL_Color a = Testing::PixelAt(shots[0].get(), x, y);
                const SDL_Color b = Testing::PixelAt(shots[1].get(), x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            }
        EXPECT_EQ(differing, 0) << "tint alpha " << int{tint.a} << ", part from " << src.x;
    }
}

}  // namespace
}  // namespace Engine
