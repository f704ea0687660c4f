/*
 * Checks the polygons that show part of an image, given in a unit square with y upwards.
 * FillPolygon turns a method, an origin, a direction and an amount into corner points; Area
 * measures how much shows, and a point test tells whether the right part does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/ImageFill.h"

namespace Engine {
namespace {

// Shoelace formula: the modulo joins the last corner to the first. The unit square sums to 2 and
// gives 1; an empty polygon gives 0. As the tests expect positive areas, they also pin the
// counter-clockwise order.
float Area(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0f;  // positive when counter-clockwise
}

// NaN needs its own case, since its comparisons are false and a plain clamp can let it through.
TEST(ImageFillTest, AmountIsClampedToZeroToOne) {
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f},
                                             {0.3f, 0.3f},
                                             {1.7f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [in, out] : cases)
        EXPECT_EQ(ClampFillAmount(in), out) << in;
    // Bottom is passed even to the horizontal fill: at nothing or everything shown, the origin
    // must make no difference.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_TRUE(FillPolygon({m, FillOrigin::Bottom, true, -1.0f}).empty());
        EXPECT_NEAR(Area(FillPolygon({m, FillOrigin::Bottom, true, 5.0f})), 1.0f, 1e-5);
    }
}

TEST(ImageFillTest, ShownAreaMatchesTheAmountAndStartsAtTheOrigin) {
    struct Case {
        FillSettings Fill;
        Vector2 Inside;   // a point that shows
        Vector2 Outside;  // a point that does not
    };
    // The third radial case sweeps 135 degrees clockwise from the top centre to the lower right
    // corner, and (0.9, 0.3) lies at about 117 degrees.
    const Case cases[] = {
        {{FillMethod::Horizontal, FillOrigin::Left, true, 0.25f}, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {{FillMethod::Horizontal, FillOrigin::Right, true, 0.25f}, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {{FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {{FillMethod::Vertical, FillOrigin::Top, true, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // From the bottom, clockwise goes towards the left edge first.
        {{FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f}, {0.1f, 0.2f}, {0.9f, 0.2f}},
        {{FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f}, {0.9f, 0.2f}, {0.1f, 0.2f}},
        {{FillMethod::Radial360, FillOrigin::Top, true, 0.375f}, {0.9f, 0.3f}, {0.1f, 0.3f}},
        {{FillMethod::Radial360, FillOrigin::Left, false, 0.125f}, {0.1f, 0.4f}, {0.1f, 0.6f}},
    };
    // Counts the edges crossed by a ray going right from q. The first condition skips horizontal
    // edges, so the division never has a zero divisor. For an empty polygon j wraps around, but
    // the loop does not run.
    auto inside = [](const std::vector<Vector2>& p, Vector2 q) {
        bool in = false;  // even-odd ray test
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > q.y) != (p[j].y > q.y) &&
                q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        return in;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.Fill.Method) << " origin "
                     << static_cast<int>(c.Fill.Origin) << " amount " << c.Fill.Amount);
        const auto polygon = FillPolygon(c.Fill);
        // Radial sweeps in whole eighths cover exactly their share of a square.
        EXPECT_NEAR(Area(polygon), c.Fill.Amount, 1e-5);
        EXPECT_TRUE(inside(polygon, c.Inside));
        EXPECT_FALSE(inside(polygon, c.Outside));
    }
}

}  // namespace
}  // namespace Engine
