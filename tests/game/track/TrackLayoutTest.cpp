/*
 * Checks the points, tangents and pieces that TrackLayoutBuilder makes for a route against heights
 * worked out by hand. The builder gets a random source with queued draws and a noise that is a
 * straight slope, so apart from potholes a surface height follows from x and the leg's start
 * height. Build wires the two together, and Surface repeats the height formula. The expected
 * lengths fit one rule: a hop between nodes of one type counts 200, and a hop that changes type is
 * split by the boat, 100 to each leg.
 */
#include "game/src/track/TrackLayout.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "engine/core/Random.h"

namespace Gravlen {
namespace {

// Hands out queued values in 0..1, then 0 (no potholes).
class QueuedRandom : public Engine::IRandom {
public:
    explicit QueuedRandom(std::deque<float> values) : _values(std::move(values)) {}
    int Range(int, int) override {
        ADD_FAILURE() << "whole-number draw";
        return 0;
    }
    using IRandom::Range;
    float Value() override {
        if (_values.empty()) {
            return 0.0f;
        }
        const float v = _values.front();
        _values.pop_front();
        return v;
    }

private:
    std::deque<float> _values;
};

// Falls with x, so heights differ from point to point and the bottom follows the lowest one.
class SlopeNoise : public Engine::INoise {
public:
    // The height ignores y, but y is kept so that a test can see what the builder passed; the
    // method is const, hence the mutable field.
    float Perlin(float x, float y) const override {
        LastY = y;
        return 1.0f - x;
    }
    mutable float LastY = -1.0f;
};

constexpr float NoiseDraw = 0.42f;  // NoiseValue 42
constexpr float NoiseY = 42.0f;

// The first queued value has to be the noise draw. With nothing after it the later draws are 0,
// which leaves the surface without potholes.
TrackLayout Build(const TrackRoute& route, std::deque<float> draws = {NoiseDraw}) {
    QueuedRandom random(std::move(draws));
    SlopeNoise noise;
    return TrackLayoutBuilder(random, noise).Build(route);
}

// Surface height h - a of the slope noise at level 0 for a leg starting at height `start`.
float Surface(float x, float start) {
    // The shift a makes the curve pass through `start` at x 10, where h is 10.8. For x 14 and
    // start -1, h is 10.32 and a is 11.8, giving -1.48: the ground drops 0.12 per unit.
    const float h = 12.0f * (1.0f - x * 0.01f);
    const float a = 12.0f * (1.0f - 0.1f) - start;
    return h - a;
}

void ExpectPoint(const Engine::Vector2& actual, float x, float y, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_NEAR(actual.y, y, 1e-4f) << what << " at x " << x;
}

TEST(TrackLayoutTest, FirstLegOfOneTrackTypeIsTheExactProfile) {
    const TrackLayout layout = Build({0, {3, 3}, 0});

    std::vector<Engine::Vector2> expected = {{-30, 0}, {-30, -1}, {10, -1}};
    for (float x = 14; x <= 198; x += 4) {
        expected.push_back({x, Surface(x, -1.0f)});
    }
    // On a falling slope the last surface point is the lowest: Surface(198, -1) is -23.56, so the
    // bottom lies 5 below it at -28.56. Only now can the first entry get its height.
    const float e = expected.back().y;
    const float d = e - 5.0f;
    expected.front().y = d;
    expected.push_back({200, e});
    expected.push_back({220, e});
    expected.push_back({220, d});

    ASSERT_EQ(layout.Points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ExpectPoint(layout.Points[k], expected[k].x, expected[k].y, "profile");
    }
    EXPECT_EQ(layout.TrackType, 3);
    EXPECT_FLOAT_EQ(layout.TrackLength, 200.0f);
    EXPECT_EQ(layout.TrackIndex, 1);
    EXPECT_TRUE(layout.IsLast);

    ASSERT_EQ(layout.Pieces.size(), 3u);
    // Pieces stand a fixed height above the ground: the post at -0.2 is 0.8 over the platform's
    // -1, as the end sign is over e, and the station is 0.5 over it.
    EXPECT_EQ(layout.Pieces[0], (PlacedPiece{TrackPiece::Post, {-10.6f, -0.2f}, false}));
    EXPECT_EQ(layout.Pieces[1].Piece, TrackPiece::RoadSign);
    ExpectPoint(layout.Pieces[1].Position, 200, e + 0.8f, "end sign");
    // The only station stands at the end of the start platform.
    EXPECT_EQ(layout.Pieces[2], (PlacedPiece{TrackPiece::FuelStation, {10, -0.5f}, false}));
}

TEST(TrackLayoutTest, TangentsByPointPosition) {
    const TrackLayout layout = Build({0, {0, 0}, 0});
    const std::size_t n = layout.Points.size();
    ASSERT_EQ(layout.Tangents.size(), n);
    struct Case {
        std::size_t k;
        PointTangents tangents;
    };
    // The outermost points are the bottom corners. Their neighbours are Broken with a zero tangent
    // on the outer side, so wall and ground meet in a corner instead of a curve.
    for (const Case& c :
         {Case{0, {TangentMode::AsInserted, 0, 0}}, Case{1, {TangentMode::Broken, 0, 0.2f}},
          Case{2, {TangentMode::Continuous, -0.2f, 0.2f}},
          Case{n / 2, {TangentMode::Continuous, -0.2f, 0.2f}},
          Case{n - 3, {TangentMode::Continuous, -0.2f, 0.2f}},
          Case{n - 2, {TangentMode::Broken, -0.2f, 0}},
          Case{n - 1, {TangentMode::AsInserted, 0, 0}}}) {
        EXPECT_EQ(layout.Tangents[c.k], c.tangents) << "point " << c.k;
    }
}

TEST(TrackLayoutTest, BoatLegThenMirroredPierLeg) {
    // One hop of 200 plus half of the type-changing hop makes 300, and the pier ends 20 short of
    // that, at 280.
    const TrackRoute first{0, {1, 1, 2, 2}, 0};
    const TrackLayout boatLeg = Build(first);
    EXPECT_FALSE(boatLeg.IsLast);
    EXPECT_EQ(boatLeg.TrackIndex, 2);
    EXPECT_FLOAT_EQ(boatLeg.TrackLength, 300.0f);
    const float e = Surface(278, -1.0f);
    const float d = e - 5.0f;
    ASSERT_GE(boatLeg.Points.size(), 3u);
    ExpectPoint(boatLeg.Points.rbegin()[2], 278, e, "last surface point");
    ExpectPoint(boatLeg.Points.rbegin()[1], 280, e, "flat to the pier");
    ExpectPoint(boatLeg.Points.back(), 280, d, "bottom");
    ASSERT_EQ(boatLeg.Pieces.size(), 4u);
    EXPECT_EQ(boatLeg.Pieces[1].Piece, TrackPiece::BoatStation);
    EXPECT_FALSE(boatLeg.Pieces[1].IsMirrored);
    ExpectPoint(boatLeg.Pieces[1].Position, 280, e, "boat station");
    // Stations at the platform's end and at the first point past 205.
    ExpectPoint(boatLeg.Pieces[2].Position, 10, -0.5f, "first station");
    ExpectPoint(boatLeg.Pieces[3].Position, 206, Surface(206, -1.0f) + 0.5f, "second station");

    // Goes on from the index the first leg returned: the other 100 of the crossing plus a 200 hop.
    // It starts at the pier, at x 10 and height -1.4, so there is no start platform and no post.
    const TrackLayout pierLeg = Build({0, first.Tracks, boatLeg.TrackIndex});
    EXPECT_TRUE(pierLeg.IsLast);
    EXPECT_EQ(pierLeg.TrackType, 2);
    EXPECT_EQ(pierLeg.TrackIndex, 3);
    EXPECT_FLOAT_EQ(pierLeg.TrackLength, 300.0f);
    ExpectPoint(pierLeg.Points[0], 10, Surface(298, -1.4f) - 5.0f, "bottom");
    ExpectPoint(pierLeg.Points[1], 10, -1.4f, "pier end");
    ExpectPoint(pierLeg.Points[2], 14, Surface(14, -1.4f), "first surface point");
    EXPECT_EQ(pierLeg.Pieces[0], (PlacedPiece{TrackPiece::BoatStation, {10, -1.4f}, true}));
    EXPECT_EQ(pierLeg.Pieces[1].Piece, TrackPiece::RoadSign);
    EXPECT_FLOAT_EQ(pierLeg.Pieces[1].Position.x, 300.0f);
    // The first station of a later leg is the first point past 105; the next would be past 305.
    ASSERT_EQ(pierLeg.Pieces.size(), 3u);
    EXPECT_EQ(pierLeg.Pieces[2].Piece, TrackPiece::FuelStation);
    ExpectPoint(pierLeg.Pieces[2].Position, 106, Surface(106, -1.4f) + 0.5f, "station");
}

TEST(TrackLayoutTest, ChangeOfTypeEndsTheLegEightyIn) {
    const TrackLayout layout = Build({0, {0, 1}, 0});
    EXPECT_FALSE(layout.IsLast);
    EXPECT_EQ(layout.TrackIndex, 1);
    EXPECT_FLOAT_EQ(layout.TrackLength, 100.0f);
    // Surface points from x 14 while the cursor is below 76, then flat to 80 and the bottom.
    const auto n = layout.Points.size();
    ExpectPoint(layout.Points[3], 14, Surface(14, -1.0f), "first surface point");
    // A cursor of 74 is still below 76, so one more step of 4 adds the point at 78, and then the
    // loop ends.
    ExpectPoint(layout.Points[n - 3], 78, Surface(78, -1.0f), "last surface point");
    ExpectPoint(layout.Points[n - 2], 80, Surface(78, -1.0f), "pier edge");
}

TEST(TrackLayoutTest, PotholeDraws) {
    // Small pothole (advances 2), larger pothole (advances 4), then draws of exactly 0.9 and
    // 0.8, which make none.
    const TrackLayout layout = Build({0, {0, 0}, 0}, {NoiseDraw, 0.95f, 0.5f, 0.85f, 0.9f, 0.8f});
    // From x 10, 0.95 is above 0.9: a dip at 11, surface again at 12. There 0.5 misses the first
    // limit but 0.85 is above 0.8: a dip at 14, surface at 16. Then 0.9 and 0.8 both miss, as the
    // comparisons are strict, and a plain step of 4 leads to 20.
    ExpectPoint(layout.Points[3], 11, Surface(11, -1.0f) - 0.2f, "small pothole");
    ExpectPoint(layout.Points[4], 12, Surface(12, -1.0f), "after the small pothole");
    ExpectPoint(layout.Points[5], 14, Surface(14, -1.0f) - 0.3f, "larger pothole");
    ExpectPoint(layout.Points[6], 16, Surface(16, -1.0f), "after the larger pothole");
    ExpectPoint(layout.Points[7], 20, Surface(20, -1.0f), "no pothole at 0.9 / 0.8");
    ExpectPoint(layout.Points[8], 24, Surface(24, -1.0f), "no pothole on zeros");
}

TEST(TrackLayoutTest, NoiseCoordinatesAndHeightRangeByLevel) {
    struct Case {
        int level;
        float range;
    };
    // The range is 12 plus the level. At level 10 the first surface point is 22 * 0.86 - (22 * 0.9
    // + 1) = -1.88.
    for (const Case c : {Case{0, 12.0f}, Case{3, 15.0f}, Case{10, 22.0f}}) {
        QueuedRandom random({NoiseDraw});
        SlopeNoise noise;
        const TrackLayout layout = TrackLayoutBuilder(random, noise).Build({c.level, {0, 0}, 0});
        EXPECT_FLOAT_EQ(layout.HeightRange, c.range);
        EXPECT_FLOAT_EQ(layout.NoiseValue, NoiseY);
        EXPECT_FLOAT_EQ(noise.LastY, NoiseY);
        // h - a at x 14 with h = range * (1 - x / 100) and a = h(10) + 1.
        EXPECT_NEAR(layout.Points[3].y, -c.range * 0.04f - 1.0f, 1e-4f) << c.level;
    }
}

TEST(TrackLayoutTest, OneNodeRouteNeverRunsBack) {
    const TrackLayout layout = Build({0, {0}, 0});
    EXPECT_TRUE(layout.IsLast);
    EXPECT_EQ(layout.TrackIndex, 0);
    for (std::size_t k = 1; k < layout.Points.size(); ++k) {
        // Equal x is allowed because the end walls are vertical; the next check rules out two
        // identical points in a row, which would make a spline segment of no length.
        EXPECT_GE(layout.Points[k].x, layout.Points[k - 1].x) << k;
        EXPECT_NE(layout.Points[k], layout.Points[k - 1]) << k;
    }
    EXPECT_EQ(layout.Pieces[1].Piece, TrackPiece::RoadSign);
    EXPECT_FLOAT_EQ(layout.Pieces[1].Position.y, -0.2f);  // on the platform
    EXPECT_EQ(layout.Tangents[1].Mode, TangentMode::Broken);
    EXPECT_EQ(layout.Tangents[layout.Points.size() - 2].Mode, TangentMode::Broken);
}

}  // namespace
}  // namespace Gravlen
