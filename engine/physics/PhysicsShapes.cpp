/*
 * Checks collider geometry before it reaches Box2D and cuts polygons into convex pieces. Validate
 * works on a copy of the polygon's points: it rejects bad input, turns the points
 * counter-clockwise, drops flat corners, then keeps the polygon whole or passes it to Triangulate.
 * The order matters, because the helpers rely on finite, counter-clockwise points. Any refusal is
 * thrown as a ShapeError, so no partial result is returned.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace Engine::PhysicsShapes {

namespace {

[[noreturn]] void Refuse(const std::string& owner, const std::string& reason) {
    throw ShapeError("[Physics] " + owner + ": " + reason);
}

bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Twice the signed area of triangle o, a, b, positive for a left turn: (0, 0), (1, 0), (0, 1)
// gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise points. A unit square gives 1, or -1 when listed
// clockwise.
float SignedArea(const std::vector<b2Vec2>& points) {
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        area += b2Cross(points[i], points[(i + 1) % points.size()]);
    }
    return 0.5f * area;
}

// Box2D welds points closer than half the slop and needs a real area per piece.
bool PieceIsSound(const std::vector<b2Vec2>& piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        if (b2Distance(piece[i], piece[(i + 1) % piece.size()]) <= b2_linearSlop) {
            return false;
        }
    }
    // The area is signed, so a clockwise piece fails too.
    return SignedArea(piece) > b2_linearSlop * b2_linearSlop;
}

bool IsConvexCcw(const std::vector<b2Vec2>& points) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // A straight corner counts as a failure as well, not only a right turn.
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// For a counter-clockwise triangle. Points on the border count as inside, so a vertex touching a
// candidate ear blocks it.
bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> points, const std::string& owner) {
    std::vector<std::vector<b2Vec2>> triangles;
    // Each round cuts off one corner, so n points end as n - 2 triangles. The search restarts
    // after a cut because the indices have shifted.
    while (points.size() > 3) {
        const size_t n = points.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const b2Vec2 a = points[(i + n - 1) % n];
            const b2Vec2 b = points[i];
            const b2Vec2 c = points[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const b2Vec2 p = points[j];
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n &&
                    InsideTriangle(p, a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        // A simple polygon with more than three points always has an ear, so a full pass without
        // one is taken as a crossing outline. Refusing here also keeps the loop from running
        // forever.
        if (!clipped) {
            Refuse(owner, "polygon crosses itself");
        }
    }
    triangles.push_back(points);
    return triangles;
}

}  // namespace

std::vector<std::vector<b2Vec2>> Validate(const ColliderGeometry& geometry,
                                          const std::string& owner) {
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
        if (!Finite(circle->Center) || !std::isfinite(circle->Radius) ||
            circle->Radius <= b2_linearSlop) {
            Refuse(owner, "circle radius must be above " + std::to_string(b2_linearSlop));
        }
        return {};
    }
    if (const auto* chain = std::get_if<ChainGeometry>(&geometry)) {
        if (chain->Points.size() < 2) {
            Refuse(owner, "edge chain needs at least 2 points");
        }
        for (size_t i = 0; i < chain->Points.size(); ++i) {
            if (!Finite(chain->Points[i])) {
                Refuse(owner, "edge chain point " + std::to_string(i) + " is not a number");
            }
            // Only neighbours are compared; the first and last points may coincide. The previous
            // point has already passed the finite check.
            if (i > 0 && b2Distance(chain->Points[i - 1], chain->Points[i]) <= b2_linearSlop) {
                Refuse(owner, "edge chain points " + std::to_string(i - 1) + " and " +
                                  std::to_string(i) + " are closer than " +
                                  std::to_string(b2_linearSlop));
            }
        }
        return {};
    }
    std::vector<b2Vec2> points = std::get<PolygonGeometry>(geometry).Points;
    // Has to come first: comparisons with NaN are false, so such points would slip through the
    // size checks below.
    for (const b2Vec2& p : points) {
        if (!Finite(p)) {
            Refuse(owner, "polygon point is not a number");
        }
    }
    if (points.size() < 3) {
        Refuse(owner, "polygon needs at least 3 points");
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    // Also catches a crossing outline whose lobes cancel out: (0, 0), (1, 1), (1, 0), (0, 1) has
    // area 0.
    if (std::fabs(SignedArea(points)) <= b2_linearSlop * b2_linearSlop) {
        Refuse(owner, "shape has zero size");
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (b2Distance(points[i], points[(i + 1) % points.size()]) <= b2_linearSlop) {
            Refuse(owner, "polygon points are closer than " + std::to_string(b2_linearSlop));
        }
    }
    // Points on a straight edge add nothing and would leave flat ears.
    for (size_t i = 0; points.size() > 3 && i < points.size();) {
        const size_t n = points.size();
        if (std::fabs(Cross(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) <= 1e-9f) {
            // The index stays put, since the next point has moved into this place. The loop stops
            // at three points, the fewest a polygon can have.
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::vector<std::vector<b2Vec2>> pieces;
    if (points.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexCcw(points)) {
        pieces.push_back(points);
    } else {
        pieces = Triangulate(points, owner);
    }
    // Checked after the split, because sound outer edges can still leave thin triangles or short
    // diagonals.
    for (const auto& piece : pieces) {
        if (!PieceIsSound(piece)) {
            Refuse(owner, "shape has points closer than " + std::to_string(b2_linearSlop) +
                              " or a sliver");
        }
    }
    return pieces;
}

}  // namespace Engine::PhysicsShapes
