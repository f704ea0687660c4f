#include <gtest/gtest.h>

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
    for (const auto* outline : {&terrain, &reversed, &comb}) {
        const auto tris = TriangulatePolygon(*outline);
        EXPECT_NEAR(TriangleArea(*outline, tris), Area(*outline), 1e-3);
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
    const auto curved = TessellateClosedSpline(square, 8);
    EXPECT_EQ(curved.size(), 4u + 7u);
    EXPECT_EQ(curved[1], (Vector2{1, 0}));
    EXPECT_GT(curved[3].x, 1.0f);  // bulges out past the straight edge
    EXPECT_EQ(curved[9], (Vector2{1, 1}));

    square[1].Mode = SplineTangentMode::Linear;  // tangents ignored
    EXPECT_EQ(TessellateClosedSpline(square, 8).size(), 4u);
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
