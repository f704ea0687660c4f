#include "engine/render/SpriteCache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgGradientUnits.h"
#include "platform/Files.h"

namespace Engine {
namespace {

std::pair<int, int> SizeOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {w, h};
}

class SpriteCacheTest : public ::testing::Test {
protected:
    SpriteCacheTest() {
        WorldOptions options;
        options.AssetsRoot = GRAVLEN_ASSETS_DIR;
        world = std::make_unique<World>(options);
        world->AddSystem(
            std::make_unique<RenderSystem>(std::make_unique<NullRenderTarget>(64, 64)));
        crate = world->Assets().Load<Sprite>("sprites/crate");
    }

    OffscreenRenderTarget target{64, 64};
    std::unique_ptr<World> world;
    std::shared_ptr<Sprite> crate;
};

TEST_F(SpriteCacheTest, KeepsOneTexturePerSizeRoundedUpToFourPixels) {
    ASSERT_TRUE(crate);
    SpriteCache cache(target.Sdl());
    SDL_Texture* small = cache.Texture(*crate, 30, 30);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(SizeOf(small), std::make_pair(32, 32));
    EXPECT_EQ(cache.Texture(*crate, 31, 32), small);  // same rounded size
    SDL_Texture* large = cache.Texture(*crate, 90, 90);
    EXPECT_EQ(SizeOf(large), std::make_pair(92, 92));
    EXPECT_EQ(cache.Texture(*crate, 30, 30), small);  // the first size is still held
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), (32u * 32 + 92 * 92) * 4);
}

// Measured when asked, on this thread and on the workers; a stand-in's coverage is its own.
TEST_F(SpriteCacheTest, MeasuresCoverageOfEachRasterWhenAsked) {
    ASSERT_TRUE(crate);
    for (int workers : {0, 2}) {
        SpriteCache cache(target.Sdl());
        cache.SetWorkers(workers);
        const PictureCoverage* coverage = nullptr;
        ASSERT_NE(cache.Texture(*crate, 40, 40, &coverage), nullptr);
        ASSERT_NE(coverage, nullptr);
        EXPECT_TRUE(coverage->Strips.empty()) << "not asked to measure";
        cache.SetMeasuresCoverage(true);
        SDL_Texture* stand = cache.Texture(*crate, 160, 160, &coverage);
        ASSERT_NE(stand, nullptr);
        // The stand-in, rasterised unmeasured, is drawn whole.
        EXPECT_TRUE(workers == 0 ? coverage->Width == 160 : coverage->Strips.empty());
        cache.Finish();
        SDL_Texture* wide = cache.Texture(*crate, 160, 160, &coverage);
        EXPECT_EQ(SizeOf(wide), std::make_pair(160, 160));
        EXPECT_EQ(std::make_pair(coverage->Width, coverage->Height), SizeOf(wide));
        ASSERT_EQ(coverage->Strips.size(), 3u) << workers << " workers";
        EXPECT_EQ(coverage->Strips.back().X + coverage->Strips.back().Width, 160);
        EXPECT_LT(coverage->Strips[1].Top, coverage->Strips[1].End) << "the crate is seen";
    }
}

TEST_F(SpriteCacheTest, WorkersRasteriseNewSizesWhileTheNearestHeldSizeStandsIn) {
    ASSERT_TRUE(crate);
    SpriteCache cache(target.Sdl());
    cache.SetWorkers(2);
    // Held at no size: rasterised at once, nothing to stand in.
    SDL_Texture* first = cache.Texture(*crate, 40, 40);
    EXPECT_EQ(SizeOf(first), std::make_pair(40, 40));
    EXPECT_EQ(cache.Pending(), 0u);
    cache.Texture(*crate, 200, 200);  // rasterised now too: no workers for a size held
    cache.Finish();
    const std::size_t held = cache.Count();
    // A new size: the nearest one (200) is drawn until the worker's raster is collected.
    SDL_Texture* stand = cache.Texture(*crate, 180, 180);
    EXPECT_EQ(SizeOf(stand), std::make_pair(200, 200));
    EXPECT_EQ(cache.Pending(), 1u);
    EXPECT_EQ(cache.Texture(*crate, 180, 180), stand);  // asked once, not queued twice
    cache.Finish();
    EXPECT_EQ(cache.Pending(), 0u);
    EXPECT_EQ(SizeOf(cache.Texture(*crate, 180, 180)), std::make_pair(180, 180));
    EXPECT_EQ(cache.Count(), held + 1);
}

TEST_F(SpriteCacheTest, PrepareRasterisesAheadOfTheFirstDraw) {
    ASSERT_TRUE(crate);
    for (const int workers : {0, 2}) {
        SpriteCache cache(target.Sdl());
        cache.SetWorkers(workers);
        cache.Prepare(*crate, 48, 48);
        cache.Prepare(*crate, 48, 48);
        cache.Finish();
        EXPECT_EQ(cache.Count(), 1u) << workers;
        EXPECT_EQ(SizeOf(cache.Texture(*crate, 48, 48)), std::make_pair(48, 48)) << workers;
        EXPECT_EQ(cache.Count(), 1u) << workers;
    }
}

TEST_F(SpriteCacheTest, AQueueOnlyPassDrawsNothingNewAndRasterisesItAll) {
    ASSERT_TRUE(crate);
    SpriteCache cache(target.Sdl());
    cache.SetWorkers(1);
    cache.SetQueueMisses(true);
    EXPECT_EQ(cache.Texture(*crate, 20, 20), nullptr);
    cache.SetQueueMisses(false);
    cache.Finish();
    EXPECT_EQ(SizeOf(cache.Texture(*crate, 20, 20)), std::make_pair(20, 20));
    EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(SpriteCacheTest, AMissingFileGivesNoTextureWithOrWithoutWorkers) {
    Sprite gone;
    gone.Path = "/no/such/picture.svg";
    gone.IsVector = true;
    SpriteCache cache(target.Sdl());
    EXPECT_EQ(cache.Texture(gone, 10, 10), nullptr);
    cache.SetWorkers(1);
    cache.Prepare(gone, 10, 10);
    cache.Finish();
    EXPECT_EQ(cache.Texture(gone, 10, 10), nullptr);
    EXPECT_EQ(cache.Count(), 0u);
}

// Large pictures are drawn in bands of rows on several threads: the bands meet without a
// seam and match the picture decoded in one piece, at sizes that fit the picture's shape and
// sizes that do not. Each band's frame is placed in floating point, so where a curve is cut
// into lines a little differently a stroke's edge may shade a little apart (Strokes); a seam,
// a lost band or one shifted by a row differs all along a row.
TEST(RasterisePictureTest, BandsOfALargePictureMatchItDecodedWhole) {
    struct Case {
        const char* Path;
        int Width, Height;
        bool Strokes;
    };
    for (const Case& c : {Case{"sprites/preset/background.svg", 1280, 720, false},
                          Case{"sprites/preset/background.svg", 2340, 1080, false},
                          Case{"sprites/preset/background.svg", 2048, 1536, false},
                          Case{"sprites/map/valley.svg", 1001, 777, true},
                          Case{"sprites/story/busy_valley.svg", 1600, 900, true}}) {
        SCOPED_TRACE(std::string(c.Path) + " at " + std::to_string(c.Width) + "x" +
                     std::to_string(c.Height));
        const std::string path = std::string(GRAVLEN_ASSETS_DIR) + "/" + c.Path;
        const std::string svg =
            SvgGradientUnits::FractionsAsPercentages(Platform::Files::ReadAllText(path));
        RwPtr rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
        const SurfacePtr whole(IMG_LoadSizedSVG_RW(rw.get(), c.Width, c.Height));
        const SurfacePtr banded = RasterisePicture(path, true, c.Width, c.Height);
        ASSERT_TRUE(whole && banded);
        ASSERT_EQ(banded->w, whole->w);
        ASSERT_EQ(banded->h, whole->h);
        ASSERT_EQ(banded->format->format, whole->format->format);
        int worst = 0, worstRow = -1, off = 0, worstRowOff = 0;
        for (int y = 0; y < whole->h; ++y) {
            const auto* a = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
            const auto* b = static_cast<const Uint8*>(banded->pixels) + y * banded->pitch;
            int rowOff = 0;
            for (int x = 0; x < whole->w * 4; ++x) {
                const int d = std::abs(a[x] - b[x]);
                rowOff += d > 2;
                if (d > worst) {
                    worst = d;
                    worstRow = y;
                }
            }
            off += rowOff;
            worstRowOff = std::max(worstRowOff, rowOff);
        }
        EXPECT_LE(worst, c.Strokes ? 64 : 2) << "at row " << worstRow;
        EXPECT_LE(off, c.Strokes ? whole->w * whole->h * 4 / 1000 : 0) << "values apart";
        EXPECT_LE(worstRowOff, whole->w * 4 / 20) << "values apart in one row";
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// With workers, a new scene's first picture waits (briefly) for every picture its renderers
// will draw, in view or not yet, and then has them all without rasterising in the frame.
TEST(RenderSystemPictures, ASceneIsShownOnceItsPicturesAreIn) {
    WorldOptions options;
    options.AssetsRoot = GRAVLEN_ASSETS_DIR;
    World world(options);
    auto& render = world.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<OffscreenRenderTarget>(320, 180)));
    render.SetPictureWorkers(2);
    world.Scenes().AddScene({"Yard", {}, [](World& w) {
                                 w.CreateObject("Camera").AddComponent<Camera>();
                                 auto crate = w.Assets().Load<Sprite>("sprites/crate");
                                 for (float x : {0.0f, 40.0f}) {  // in view and far off
                                     GameObject& o = w.CreateObject("Crate");
                                     o.SetPosition({x, 0.0f, 0.0f});
                                     o.SetLocalScale({x > 0.0f ? 2.0f : 1.0f, 1.0f});
                                     o.AddComponent<SpriteRenderer>().Picture = crate;
                                 }
                             }});
    world.Scenes().LoadScene(0);
    world.Frame();  // the switch, at the frame's end
    const std::uint64_t before = render.PresentedFrames();
    world.Frame();  // asks for the pictures, shows nothing
    EXPECT_EQ(render.PresentedFrames(), before);
    EXPECT_EQ(render.Sprites().Count(), 0u);
    // The loop waits for them instead of sleeping out its frame; the next frame draws.
    EXPECT_TRUE(render.AwaitPictures(std::chrono::seconds(5)));
    world.Frame();
    EXPECT_EQ(render.PresentedFrames(), before + 1);
    EXPECT_FALSE(render.AwaitPictures(std::chrono::seconds(5)));  // nothing waits now
    EXPECT_EQ(render.Sprites().Pending(), 0u);
    // Both crates, each at its size, the one out of view too: none was left for a frame.
    EXPECT_EQ(render.Sprites().Count(), 2u);
    const std::size_t bytes = render.Sprites().Bytes();
    world.Frame();
    EXPECT_EQ(render.Sprites().Bytes(), bytes);
}

}  // namespace
}  // namespace Engine
