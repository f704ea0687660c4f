#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float ClampFillAmount(float amount) {
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

namespace {

// The point where a ray from the centre at this angle (degrees, 0 = +x, counter-clockwise)
// leaves the unit square.
Vector2 EdgePoint(float degrees) {
    const float dx = std::cos(degrees * DegToRad), dy = std::sin(degrees * DegToRad);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
        default:
            return 270.0f;
    }
}

}  // namespace

std::vector<Vector2> FillPolygon(const FillSettings& fill) {
    const float a = ClampFillAmount(fill.Amount);
    if (a <= 0.0f)
        return {};
    switch (fill.Method) {
        case FillMethod::Horizontal: {
            const float x0 = fill.Origin == FillOrigin::Right ? 1.0f - a : 0.0f;
            return {{x0, 0.0f}, {x0 + a, 0.0f}, {x0 + a, 1.0f}, {x0, 1.0f}};
        }
        case FillMethod::Vertical: {
            const float y0 = fill.Origin == FillOrigin::Top ? 1.0f - a : 0.0f;
            return {{0.0f, y0}, {1.0f, y0}, {1.0f, y0 + a}, {0.0f, y0 + a}};
        }
        case FillMethod::Radial360:
            break;
    }
    // Sweep from the origin; the polygon is always built counter-clockwise, so a clockwise
    // fill starts where its sweep ends.
    const float sweep = 360.0f * a;
    const float start =
        fill.Clockwise ? OriginAngle(fill.Origin) - sweep : OriginAngle(fill.Origin);
    std::vector<Vector2> points{{0.5f, 0.5f}, EdgePoint(start)};
    // Corners sit at 45 + 90k degrees; add each one the sweep passes.
    const float firstCorner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f + 90.0f;
    for (float c = firstCorner; c < start + sweep; c += 90.0f)
        points.push_back(EdgePoint(c));
    points.push_back(EdgePoint(start + sweep));
    return points;
}

}  // namespace Engine
