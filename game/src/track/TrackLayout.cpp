/*
 * Turns a route position into the outline, spline tangents and placed pieces of one drive leg.
 * Build first fixes the noise row and the start platform, then finds the leg's end from the track
 * types, walks the ground up to it, closes the outline and adds fuel stations. The random draws
 * happen in a fixed order, so adding or moving one changes every layout made from the same
 * sequence.
 */
#include "game/src/track/TrackLayout.h"

#include <algorithm>

namespace Gravlen {
namespace {

constexpr float StartX = 10.0f;

// Smooths the ground but keeps the outline's corners sharp. With 6 points, 1 and 4 are bent on
// their ground side alone, 2 and 3 on both sides, and 0 and 5 stay as inserted. Writing k + 3 <= n
// avoids unsigned underflow for small n.
void SetTangents(TrackLayout& InLayout) {
    const std::size_t n = InLayout.Points.size();
    InLayout.Tangents.assign(n, PointTangents{});
    if (n < 4) {
        return;
    }
    InLayout.Tangents[1] = {TangentMode::Broken, 0.0f, 0.2f};
    for (std::size_t k = 2; k + 3 <= n; ++k) {
        InLayout.Tangents[k] = {TangentMode::Continuous, -0.2f, 0.2f};
    }
    InLayout.Tangents[n - 2] = {TangentMode::Broken, -0.2f, 0.0f};
}

}  // namespace

float TrackLayoutBuilder::HeightCount(const TrackLayout& InLayout, float InCursor) const {
    return InLayout.HeightRange * _noise.Perlin(InCursor * 0.01f, InLayout.NoiseValue);
}

TrackLayout TrackLayoutBuilder::Build(const TrackRoute& InRoute) {
    TrackLayout layout;
    layout.HeightRange = static_cast<float>(InRoute.Level) + 12.0f;
    layout.NoiseValue = _random.Range(0.0f, 100.0f);
    float cursor = StartX;
    float a = HeightCount(layout, cursor);

    // A route without track types still gets a (last) leg of type 0.
    const std::vector<int> tracks = InRoute.Tracks.empty() ? std::vector<int>{0} : InRoute.Tracks;
    const int lastIndex = static_cast<int>(tracks.size()) - 1;
    int index = std::clamp(InRoute.TrackIndex, 0, lastIndex);
    layout.TrackType = tracks[static_cast<std::size_t>(index)];

    float b = 0.0f;
    float c = 0.0f;
    float e = 0.0f;
    if (index == 0) {
        layout.Points = {{-30.0f, -10.0f}, {-30.0f, -1.0f}, {StartX, -1.0f}};
        layout.Pieces.push_back({TrackPiece::Post, {-10.6f, -0.2f}, false});
        // Shifts the base so that the noise height at StartX minus a equals the platform's height,
        // -1 here and -1.4 at a pier; the ground then starts without a step.
        a += 1.0f;
        c = 5.0f;
        e = -1.0f;
    } else {
        layout.Points = {{StartX, -10.0f}, {StartX, -1.4f}};
        layout.Pieces.push_back({TrackPiece::BoatStation, {StartX, -1.4f}, true});
        a += 1.4f;
        b = 100.0f;
        c = 105.0f;
        e = -1.4f;
    }

    bool last = false;
    // Joins neighbouring nodes of one type into a single leg. Tracks {0, 0, 1} from index 0 add
    // 200 and then 80, so the leg ends at 280 and index stops at 2, where the next leg starts with
    // its new type.
    while (true) {
        if (index >= lastIndex) {
            last = true;
            break;
        }
        ++index;
        if (tracks[static_cast<std::size_t>(index)] !=
            tracks[static_cast<std::size_t>(index - 1)]) {
            b += BoatStepLength;
            break;
        }
        b += StepLength;
    }

    float d = -10.0f;
    // A pass advances 2 or 4 units, so the cursor stays short of b and x keeps rising. The first
    // two branches sink a point below the ground midway, as a pothole.
    while (b > cursor + 4.0f) {
        if (_random.Range(0.0f, 1.0f) > 0.9f) {
            cursor += 1.0f;
            layout.Points.push_back({cursor, HeightCount(layout, cursor) - a - 0.2f});
            cursor += 1.0f;
        } else if (_random.Range(0.0f, 1.0f) > 0.8f) {
            cursor += 2.0f;
            layout.Points.push_back({cursor, HeightCount(layout, cursor) - a - 0.3f});
            cursor += 2.0f;
        } else {
            cursor += 4.0f;
        }
        e = HeightCount(layout, cursor) - a;
        layout.Points.push_back({cursor, e});
        d = std::min(d, e - 5.0f);
    }

    // A leg shorter than the start platform (a one-node route) ends at the platform's edge,
    // so the outline never runs back over itself.
    b = std::max(b, StartX);
    if (layout.Points.back() != Engine::Vector2{b, e}) {
        layout.Points.push_back({b, e});
    }
    // The bottom-left corner gets the depth found on the way, at least 5 below every sampled
    // height, to match the bottom-right one.
    layout.Points.front().y = d;
    if (last) {
        layout.Pieces.push_back({TrackPiece::RoadSign, {b, e + 0.8f}, false});
        layout.Points.push_back({b + 20.0f, e});
        layout.Points.push_back({b + 20.0f, d});
        layout.TrackLength = b;
    } else {
        layout.Pieces.push_back({TrackPiece::BoatStation, {b, e}, false});
        layout.Points.push_back({b, d});
        layout.TrackLength = b + 20.0f;
    }

    SetTangents(layout);

    const std::size_t n = layout.Points.size();
    for (std::size_t k = 2; k + 3 <= n; ++k) {
        const Engine::Vector2& p = layout.Points[k];
        // The threshold grows by a fixed step, not from the last station's x, so rounding to the
        // next point doesn't add up: a first leg has stations at 10, then past 205, then past 405.
        if (p.x > c) {
            layout.Pieces.push_back({TrackPiece::FuelStation, {p.x, p.y + 0.5f}, false});
            c += StationSpacing;
        }
    }

    layout.TrackIndex = index;
    layout.IsLast = last;
    return layout;
}

}  // namespace Gravlen
