#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SplineShape.h"
#include "tests/support/PixelProbe.h"

namespace Engine {
namespace {

// A terrain 200 units long: hills on top of a deep body.
void BuildHills(SplineShape& shape) {
    shape.Clear();
    constexpr int Steps = 400;
    for (int i = 0; i <= Steps; ++i) {
        const float x = 200.0f * static_cast<float>(i) / Steps;
        shape.InsertPoint(shape.PointCount(), {x, 2.0f * std::sin(x * 0.7f) + std::sin(x * 2.3f)});
    }
    shape.InsertPoint(shape.PointCount(), {200.0f, -30.0f});
    shape.InsertPoint(shape.PointCount(), {0.0f, -30.0f});
    shape.EdgeWidth = 0.25f;
    shape.Refresh();
}

struct Picture {
    std::unique_ptr<World> Owner;
    OffscreenRenderTarget* Target = nullptr;
    SDL_Color Background{};
};

Picture Draw(int width, Vector2 cameraAt, Vector2 scale, float degrees) {
    Picture picture;
    picture.Owner = std::make_unique<World>(WorldOptions{});
    auto target = std::make_unique<OffscreenRenderTarget>(width, 180);
    picture.Target = target.get();
    picture.Owner->AddSystem(std::make_unique<RenderSystem>(std::move(target)));
    GameObject& camera = picture.Owner->CreateObject("Camera");
    camera.AddComponent<Camera>().Size = 4.0f;
    camera.SetPosition({cameraAt.x, cameraAt.y, -10.0f});
    GameObject& ground = picture.Owner->CreateObject("Ground");
    ground.SetLocalScale(scale);
    ground.SetLocalRotation(degrees);
    BuildHills(ground.AddComponent<SplineShape>());
    picture.Owner->Frame();
    picture.Background = camera.GetComponent<Camera>()->BackgroundColor.ToSdl();
    return picture;
}

// The view drawn alone against the same view in the middle of a picture three times as wide,
// where every chunk near it is well inside the picture: no part in sight may be left out.
TEST(SplineCullingTest, AViewDrawsWhatAWiderViewShowsOfIt) {
    const struct {
        Vector2 At;
        Vector2 Scale;
        float Degrees;
    } cases[] = {
        {{3.0f, 0.0f}, {1.0f, 1.0f}, 0.0f},      // the left end
        {{57.3f, 1.0f}, {1.0f, 1.0f}, 0.0f},     // mid-way
        {{199.0f, -1.0f}, {1.0f, 1.0f}, 0.0f},   // the right end
        {{80.0f, -3.0f}, {1.5f, 1.0f}, 8.0f},    // turned and stretched
        {{-70.0f, 2.0f}, {-1.0f, 1.0f}, 0.0f},   // mirrored: the winding turns over
        {{100.0f, -29.0f}, {1.0f, 1.0f}, 0.0f},  // the bottom edge
    };
    for (const auto& c : cases) {
        const Picture narrow = Draw(320, c.At, c.Scale, c.Degrees);
        const Picture wide = Draw(960, c.At, c.Scale, c.Degrees);
        SDL_Surface* a = narrow.Target->Surface();
        SDL_Surface* b = wide.Target->Surface();
        int differing = 0, ground = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const SDL_Color p = Testing::PixelAt(a, x, y), q = Testing::PixelAt(b, x + 320, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60)
                    ++differing;
                const SDL_Color bg = narrow.Background;
                if (p.r != bg.r || p.g != bg.g || p.b != bg.b)
                    ++ground;
            }
        EXPECT_LT(differing, a->w * a->h / 500) << c.At.x << ", " << c.At.y;
        EXPECT_GT(ground, a->w * a->h / 10) << c.At.x << ", " << c.At.y;  // something drawn
    }
}

}  // namespace
}  // namespace Engine
