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
// first point's right tangent and the second point's left one, halved until every piece
// lies within flatness of the curve (straight segments stay one piece).
std::vector<Vector2> TessellateClosedSpline(const std::vector<SplinePoint>& points,
                                            float flatness = 0.004f);

// Triangles (index triples into polygon) filling a simple polygon of either winding; empty
// for fewer than three points or a degenerate outline. Polygons monotone in x (terrain) take
// a linear sweep, any other ear clipping.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon);

// For each vertex of a polyline, the offset that moves it a unit distance off both of its
// segments, to the left of the direction of travel (a mitred join, limited to miterLimit
// where the line turns sharply). Closed lines join their last vertex to the first.
std::vector<Vector2> MiterOffsets(const std::vector<Vector2>& line, bool closed,
                                  float miterLimit = 3.0f);
// The offset of one vertex of MiterOffsets, from the unit normals of the segments before
// (in) and after it (out); an end of an open line passes its one segment's normal twice.
Vector2 MiterOffset(Vector2 in, Vector2 out, float miterLimit = 3.0f);

}  // namespace Engine
