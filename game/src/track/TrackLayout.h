#pragma once

#include <vector>

namespace Gravlen {

// Random draws of a track build, injectable so a layout can be reproduced exactly.
class ITrackRandom {
public:
    virtual ~ITrackRandom() = default;
    // Uniform in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
};

// Two-dimensional noise of about 0..1.
class ITrackNoise {
public:
    virtual ~ITrackNoise() = default;
    virtual float PerlinNoise(float x, float y) const = 0;
};

struct TrackPoint {
    float X = 0.0f;
    float Y = 0.0f;

    bool operator==(const TrackPoint&) const = default;
};

enum class TrackPiece { Post, BoatStation, FuelStation, RoadSign };

// A template copy the build places; upright, at z 0.
struct PlacedPiece {
    TrackPiece Piece = TrackPiece::Post;
    TrackPoint Position;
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
    std::vector<TrackPoint> Points;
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

    TrackLayoutBuilder(ITrackRandom& random, const ITrackNoise& noise)
        : _random(random), _noise(noise) {}

    TrackLayout Build(const TrackRoute& route);

private:
    float HeightCount(const TrackLayout& layout, float cursor) const;

    ITrackRandom& _random;
    const ITrackNoise& _noise;
};

}  // namespace Gravlen
