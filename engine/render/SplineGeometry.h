#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Linear points ignore their tangents; Continuous and Broken curve through them (Continuous
// points are expected to have opposite tangents, Broken ones may differ).
enum class SplineTangentMode { Linear, Continuous, Broken };

// One point of a closed outline; tangents are offsets from the point.
struct SplinePoint {
    Vector2 Position;
    Vector2 LeftTangent;
    Vector2 RightTangent;
    SplineTangentMode Mode = SplineTangentMode::Linear;
};

// The outline as a polygon: each segment between two points is a cubic curve through the
// first point's right tangent and the second point's left one, cut into at most
// stepsPerCurve pieces, fewer when the tangents are short beside the segment (straight
// segments stay one piece).
std::vector<Vector2> TessellateClosedSpline(const std::vector<SplinePoint>& points,
                                            int stepsPerCurve = 8);

// Triangles (index triples into polygon) filling a simple polygon of either winding, by ear
// clipping; empty for fewer than three points or a degenerate outline.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon);

}  // namespace Engine
