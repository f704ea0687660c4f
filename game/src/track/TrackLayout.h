#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Gravlen {

enum class TrackPiece { Post, BoatStation, FuelStation, RoadSign };

// A template copy the build places; upright, at z 0.
struct PlacedPiece {
    TrackPiece Piece = TrackPiece::Post;
    Engine::Vector2 Position;
    bool IsMirrored = false;  // scaled (-1, 1, 1)

    bool operator==(const PlacedPiece&) const = default;
};

enum class TangentMode { AsInserted, Broken, Continuous };

// Tangents of one spline point, as x offsets.
struct PointTangents {
    TangentMode Mode = TangentMode::AsInserted;
    float Left = 0.0f;
    float Right = 0.0f;

    bool operator==(const PointTangents&) const = default;
};

// Where on the route a leg starts.
struct TrackRoute {
    int Level = 0;            // stored headquarters level
    std::vector<int> Tracks;  // track type of each route node
    int TrackIndex = 0;       // route position when the leg starts
};

// Everything one drive leg's terrain needs, laid out from the route.
struct TrackLayout {
    float HeightRange = 0.0f;
    float NoiseValue = 0.0f;
    int TrackType = 0;
    std::vector<Engine::Vector2> Points;
    std::vector<PointTangents> Tangents;  // parallel to Points
    std::vector<PlacedPiece> Pieces;      // in placing order
    float TrackLength = 0.0f;             // x of the leg's end
    int TrackIndex = 0;                   // route position after the leg
    bool IsLast = false;                  // the leg ends the route
};

// Lays out one leg of a route: height profile, potholes, start, end and fuel stations.
class TrackLayoutBuilder {
public:
    static constexpr float StepLength = 200.0f;
    static constexpr float BoatStepLength = 80.0f;
    static constexpr float StationSpacing = 200.0f;

    // random and noise are injected so a layout can be reproduced exactly.
    TrackLayoutBuilder(Engine::IRandom& InRandom, const Engine::INoise& InNoise)
        : _random(InRandom), _noise(InNoise) {}

    TrackLayout Build(const TrackRoute& InRoute);

private:
    float HeightCount(const TrackLayout& InLayout, float InCursor) const;

    Engine::IRandom& _random;
    const Engine::INoise& _noise;
};

}  // namespace Gravlen
