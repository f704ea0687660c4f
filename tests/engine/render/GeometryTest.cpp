#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/CameraView.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/SplineGeometry.h"

namespace Engine {
namespace {

TEST(CameraViewTest, WorldAndScreenPointsMapBothWays) {
    const CameraView view{{10.0f, 2.0f}, 5.0f, 1280, 720};  // 72 pixels per unit
    struct Case {
        Vector2 World, Screen;
    };
    const Case cases[] = {
        {{10.0f, 2.0f}, {640.0f, 360.0f}},
        {{10.0f, 7.0f}, {640.0f, 720.0f}},
        {{0.0f, -3.0f}, {640.0f - 720.0f, 0.0f}},
        {{11.0f, 2.5f}, {712.0f, 396.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 s = view.WorldToScreen(c.World);
        EXPECT_NEAR(s.x, c.Screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.Screen.y, 1e-3);
        const Vector2 w = view.ScreenToWorld(c.Screen);
        EXPECT_NEAR(w.x, c.World.x, 1e-4);
        EXPECT_NEAR(w.y, c.World.y, 1e-4);
    }
    EXPECT_TRUE(view.Overlaps({18.0f, 0.0f}, {19.0f, 1.0f}));  // half-width 8.89
    EXPECT_FALSE(view.Overlaps({19.0f, 0.0f}, {20.0f, 1.0f}));
    const CameraView empty{{1.0f, 1.0f}, 0.0f, 100, 100};
    EXPECT_EQ(empty.ScreenToWorld({50.0f, 50.0f}), (Vector2{1.0f, 1.0f}));
}

float Area(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0f;
}

float TriangleArea(const std::vector<Vector2>& p, const std::vector<int>& tris) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        sum += Area({p[static_cast<std::size_t>(tris[i])], p[static_cast<std::size_t>(tris[i + 1])],
                     p[static_cast<std::size_t>(tris[i + 2])]});
    return sum;
}

TEST(SplineGeometryTest, TrianglesCoverTheOutlineExactly) {
    // A terrain strip: a bumpy top over a flat bottom, wound either way, with a repeat.
    const std::vector<Vector2> terrain = {{0, -5},   {0, 0},    {2, 1}, {3, -0.5f}, {4, 2},
                                          {6, 0.2f}, {6, 0.2f}, {8, 1}, {8, -5}};
    const std::vector<Vector2> reversed(terrain.rbegin(), terrain.rend());
    const std::vector<Vector2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                       {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // A long terrain as the track builder lays it: vertical walls, a curved top, a flat
    // bottom; it takes the sweep, and must come out whole.
    std::vector<SplinePoint> track;
    auto add = [&](Vector2 p, SplineTangentMode mode) {
        SplinePoint point;
        point.Position = p;
        point.Mode = mode;
        point.LeftTangent = {-0.2f, 0.0f};
        point.RightTangent = {0.2f, 0.0f};
        track.push_back(point);
    };
    add({-30, -12}, SplineTangentMode::Linear);
    add({-30, -1}, SplineTangentMode::Linear);
    for (int k = 0; k < 300; ++k)
        add({10.0f + 4.0f * k, 3.0f * std::sin(k * 0.7f) + (k % 5 == 0 ? -0.3f : 0.0f)},
            SplineTangentMode::Continuous);
    add({1220, 0}, SplineTangentMode::Linear);
    add({1220, -12}, SplineTangentMode::Linear);
    const std::vector<Vector2> longTerrain = TessellateClosedSpline(track);
    ASSERT_GT(longTerrain.size(), 900u);
    for (const auto* outline : {&terrain, &reversed, &comb, &longTerrain}) {
        const auto tris = TriangulatePolygon(*outline);
        EXPECT_NEAR(TriangleArea(*outline, tris), Area(*outline), 1e-3 + Area(*outline) * 1e-6);
    }
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());
}

TEST(SplineGeometryTest, TangentsCurveSegmentsAndLinearPointsStayStraight) {
    std::vector<SplinePoint> square(4);
    const Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < 4; ++i)
        square[i].Position = corners[i];
    EXPECT_EQ(TessellateClosedSpline(square, 8).size(), 4u);

    // A broken point with a tangent bends the segment out of it; the end points stay.
    square[1].Mode = SplineTangentMode::Broken;
    square[1].RightTangent = {0.5f, 0.0f};
    const float flatness = 0.002f;
    const auto curved = TessellateClosedSpline(square, flatness);
    ASSERT_GT(curved.size(), 8u);
    EXPECT_EQ(curved[1], (Vector2{1, 0}));
    EXPECT_EQ(curved.back(), (Vector2{0, 1}));
    const auto top = std::find(curved.begin(), curved.end(), Vector2{1, 1});
    ASSERT_NE(top, curved.end());
    EXPECT_GT(
        std::max_element(curved.begin() + 1, top, [](Vector2 a, Vector2 b) { return a.x < b.x; })
            ->x,
        1.0f);  // bulges out past the straight edge
    // Every point of the true curve lies within the flatness of the drawn pieces.
    const Vector2 p0{1, 0}, p1{1.5f, 0}, p2{1, 1}, p3{1, 1};
    for (int s = 0; s <= 100; ++s) {
        const float t = s / 100.0f, u = 1 - t;
        const Vector2 c =
            p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        float nearest = 1e9f;
        for (auto it = curved.begin() + 1; it != top; ++it) {
            const Vector2 a = *it, b = *(it + 1), d = b - a;
            const float along = std::clamp((c - a).Dot(d) / std::max(d.Dot(d), 1e-12f), 0.f, 1.f);
            nearest = std::min(nearest, (a + d * along - c).Length());
        }
        EXPECT_LE(nearest, 2 * flatness) << t;
    }

    square[1].Mode = SplineTangentMode::Linear;  // tangents ignored
    EXPECT_EQ(TessellateClosedSpline(square, 8).size(), 4u);
}

TEST(SplineGeometryTest, MiterOffsetsKeepAnEvenWidthAndLimitSharpTurns) {
    // A zigzag: each offset lies a unit off both of its segments, so a band is even.
    const std::vector<Vector2> zigzag = {{0, 0}, {2, 1}, {4, -0.5f}, {6, 0}, {6.5f, 0}};
    const auto offsets = MiterOffsets(zigzag, false);
    ASSERT_EQ(offsets.size(), zigzag.size());
    for (std::size_t i = 0; i + 1 < zigzag.size(); ++i) {
        const Vector2 d = zigzag[i + 1] - zigzag[i];
        const Vector2 left = Vector2{-d.y, d.x} / d.Length();
        EXPECT_NEAR(offsets[i].Dot(left), 1.0f, 1e-4) << i;
        EXPECT_NEAR(offsets[i + 1].Dot(left), 1.0f, 1e-4) << i;
    }
    // A hairpin is cut to the limit instead of shooting far out.
    const auto hairpin = MiterOffsets({{0, 0}, {5, 0}, {0, 0.1f}}, false, 3.0f);
    EXPECT_NEAR(hairpin[1].Length(), 3.0f, 1e-4);
    // Closed, the first vertex joins the last segment: a counter-clockwise square's corner
    // moves inwards along both of its sides.
    const auto square = MiterOffsets({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_NEAR(square[0].x, 1.0f, 1e-4);
    EXPECT_NEAR(square[0].y, 1.0f, 1e-4);
}

class StepRandom final : public IRandom {
public:
    int Range(int a, int) override { return a; }
    float Value() override { return 0.5f; }
};

TEST(ParticleSimulationTest, ParticlesFallAgeAndDie) {
    ParticleSimulation sim;
    sim.Settings.Lifetime = 1.0f;
    sim.Settings.Speed = 2.0f;
    sim.Settings.Direction = 0.0f;
    sim.Settings.Gravity = {0.0f, -10.0f};
    sim.Settings.MaxParticles = 5;
    StepRandom random;
    sim.Emit({1.0f, 1.0f}, 3, random);
    sim.Emit({1.0f, 1.0f}, 3, random);
    EXPECT_EQ(sim.Particles().size(), 5u);  // capped

    sim.Step(0.5f);
    const Particle& p = sim.Particles().front();
    EXPECT_NEAR(p.Position.x, 2.0f, 1e-5);
    EXPECT_NEAR(p.Position.y, 1.0f - 2.5f, 1e-5);
    EXPECT_NEAR(sim.SizeOf(p), (0.2f + 0.05f) / 2, 1e-5);
    EXPECT_NEAR(sim.ColorOf(p).a, 0.5f, 1e-5);
    sim.Step(0.5f);
    EXPECT_TRUE(sim.Particles().empty());
}

}  // namespace
}  // namespace Engine
