/*
 * Turns a closed spline into a polygon, a polygon into triangles, and a polyline into offsets for
 * drawing bands along it. The triangulator first builds a ring of indices without adjacent
 * repeats, turned counter-clockwise; the sweep and the ear clipping both rely on that. The sweep
 * is tried first and adds nothing when it gives up, so ear clipping starts from an empty result.
 * Triangles index the caller's polygon, not the ring.
 */
#include "engine/render/SplineGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a, with y up.
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

float DistanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length = d.Length();
    return length > 0.0f ? std::abs(Cross(a, b, p)) / length : (p - a).Length();
}

// Appends the curve's points after p0 (p3 included), halving it until its control points
// lie within flatness of the chord: short pieces where it bends, one where it is straight.
void AddCubic(std::vector<Vector2>& out, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3,
              float flatness, int depth) {
    // Caps one segment at 2^12 = 4096 pieces, however small the flatness.
    constexpr int MaxDepth = 12;
    if (depth >= MaxDepth ||
        std::max(DistanceToLine(p1, p0, p3), DistanceToLine(p2, p0, p3)) <= flatness) {
        out.push_back(p3);
        return;
    }
    // De Casteljau's split at the middle: mid lies on the curve, and each half gets its own four
    // control points. Along one axis, 0, 1, 3, 4 gives 0.5, 2, 3.5, then 1.25, 2.75, and mid 2.
    const Vector2 p01 = (p0 + p1) * 0.5f, p12 = (p1 + p2) * 0.5f, p23 = (p2 + p3) * 0.5f;
    const Vector2 p012 = (p01 + p12) * 0.5f, p123 = (p12 + p23) * 0.5f;
    const Vector2 mid = (p012 + p123) * 0.5f;
    AddCubic(out, p0, p01, p012, mid, flatness, depth + 1);
    AddCubic(out, mid, p123, p23, p3, flatness, depth + 1);
}

// Ties in x are broken by y, so a vertical edge has a direction too and can belong to a chain.
bool Before(Vector2 a, Vector2 b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// The sweep of a polygon monotone in x: ring is counter-clockwise without repeats. False
// (and nothing added) when the ring is not monotone.
bool TriangulateMonotone(const std::vector<Vector2>& polygon, const std::vector<int>& ring,
                         std::vector<int>& result) {
    const std::size_t m = ring.size();
    auto at = [&](std::size_t k) { return polygon[static_cast<std::size_t>(ring[k % m])]; };
    std::size_t lo = 0, hi = 0;
    for (std::size_t k = 1; k < m; ++k) {
        if (Before(at(k), at(lo)))
            lo = k;
        if (Before(at(hi), at(k)))
            hi = k;
    }
    // Counter-clockwise, the lower chain runs from lo to hi and the upper one back.
    struct Vertex {
        int Index;
        bool Upper;
    };
    std::vector<Vertex> lower, upper;
    for (std::size_t k = lo; k % m != hi; ++k) {
        if (!Before(at(k), at(k + 1)))
            return false;
        lower.push_back({ring[k % m], false});
    }
    for (std::size_t k = hi; k % m != lo; ++k) {
        if (!Before(at(k + 1), at(k)))
            return false;
        // hi stays out of both chains and is added after the merge, as the sweep closes on it. The
        // square (0,0), (1,0), (1,1), (0,1) gives lower 0, 1 and upper 3, sorted as 0, 3, 1, 2.
        if (k != hi)
            upper.push_back({ring[k % m], true});
    }
    std::reverse(upper.begin(), upper.end());
    std::vector<Vertex> sorted;
    sorted.reserve(m);
    std::merge(lower.begin(), lower.end(), upper.begin(), upper.end(), std::back_inserter(sorted),
               [&](const Vertex& a, const Vertex& b) {
                   return Before(polygon[static_cast<std::size_t>(a.Index)],
                                 polygon[static_cast<std::size_t>(b.Index)]);
               });
    sorted.push_back({ring[hi], true});

    const std::size_t first = result.size();
    auto p = [&](const Vertex& v) { return polygon[static_cast<std::size_t>(v.Index)]; };
    std::vector<Vertex> stack{sorted[0], sorted[1]};
    for (std::size_t j = 2; j + 1 < sorted.size(); ++j) {
        const Vertex u = sorted[j];
        // A vertex on the other chain is joined to the whole stack, and the last two vertices
        // become the new front. In the square, 1 meets 0, 3 and gives triangle 1, 0, 3; the end
        // adds 2, 3, 1. Their windings differ, so callers must not count on one.
        if (u.Upper != stack.back().Upper) {
            for (std::size_t k = 0; k + 1 < stack.size(); ++k)
                result.insert(result.end(), {u.Index, stack[k].Index, stack[k + 1].Index});
            stack = {sorted[j - 1], u};
            continue;
        }
        Vertex last = stack.back();
        stack.pop_back();
        while (!stack.empty()) {
            // On the same chain a triangle is cut only at a convex bend: a left turn below, a
            // right turn above. Other vertices stay stacked for a later one.
            const float turn = Cross(p(stack.back()), p(last), p(u));
            if (u.Upper ? turn >= 0.0f : turn <= 0.0f)
                break;  // the diagonal would leave the polygon
            result.insert(result.end(), {u.Index, last.Index, stack.back().Index});
            last = stack.back();
            stack.pop_back();
        }
        stack.push_back(last);
        stack.push_back(u);
    }
    const Vertex end = sorted.back();
    for (std::size_t k = 0; k + 1 < stack.size(); ++k)
        result.insert(result.end(), {end.Index, stack[k].Index, stack[k + 1].Index});
    if (result.size() - first != 3 * (m - 2)) {
        result.resize(first);
        return false;
    }
    return true;
}

}  // namespace

std::vector<Vector2> TessellateClosedSpline(const std::vector<SplinePoint>& points,
                                            float flatness) {
    std::vector<Vector2> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SplinePoint& a = points[i];
        const SplinePoint& b = points[(i + 1) % n];
        out.push_back(a.Position);
        const Vector2 right = a.Mode == SplineTangentMode::Linear ? Vector2{} : a.RightTangent;
        const Vector2 left = b.Mode == SplineTangentMode::Linear ? Vector2{} : b.LeftTangent;
        if (right == Vector2{} && left == Vector2{})
            continue;
        // The lower bound keeps a zero or negative flatness from halving every bent curve down to
        // the depth cap.
        AddCubic(out, a.Position, a.Position + right, b.Position + left, b.Position,
                 std::max(flatness, 1e-5f), 0);
        out.pop_back();  // b starts the next segment
    }
    return out;
}

std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon) {
    std::vector<int> result;
    std::vector<int> ring;
    // Drop repeated points; they make zero-area ears that never clip.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (ring.empty() || !(polygon[static_cast<std::size_t>(ring.back())] == polygon[i]))
            ring.push_back(static_cast<int>(i));
    while (ring.size() > 1 && polygon[static_cast<std::size_t>(ring.front())] ==
                                  polygon[static_cast<std::size_t>(ring.back())])
        ring.pop_back();
    if (ring.size() < 3)
        return result;

    float area = 0.0f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector2 p = polygon[static_cast<std::size_t>(ring[i])];
        const Vector2 q = polygon[static_cast<std::size_t>(ring[(i + 1) % ring.size()])];
        area += p.x * q.y - q.x * p.y;
    }
    if (area == 0.0f)
        return result;
    if (area < 0.0f)
        std::reverse(ring.begin(), ring.end());  // work counter-clockwise

    if (TriangulateMonotone(polygon, ring, result))
        return result;

    auto at = [&](int index) { return polygon[static_cast<std::size_t>(index)]; };
    // Ends the search when no ear can be found any more; the triangles clipped so far are then
    // returned.
    std::size_t guard = ring.size() * ring.size() + 8;
    std::size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t m = ring.size();
        const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vector2 a = at(ia), b = at(ib), c = at(ic);
        bool ear = Cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const int ik = ring[k];
            if (ik == ia || ik == ib || ik == ic)
                continue;
            const Vector2 p = at(ik);
            // Where the outline touches itself, a vertex at a corner's position would count as
            // inside and block the ear.
            if (p == a || p == b || p == c)
                continue;
            if (InTriangle(p, a, b, c))
                ear = false;
        }
        if (ear) {
            result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
        } else {
            ++i;
        }
        i %= ring.size();
    }
    if (ring.size() == 3)
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

Vector2 MiterOffset(Vector2 in, Vector2 out, float miterLimit) {
    Vector2 sum = in + out;
    const float length = sum.Length();
    if (length < 1e-6f)
        return out;  // the line doubles back
    sum = sum / length;
    // The cosine of half the turn: length 1 / cosine reaches one unit along both normals. in (0,1)
    // and out (-1,0) give (-1,1); below a cosine of 1/3 the default limit of 3 shortens the
    // offset.
    const float cosine = sum.Dot(out);
    return sum * std::min(1.0f / std::max(cosine, 1e-6f), miterLimit);
}

std::vector<Vector2> MiterOffsets(const std::vector<Vector2>& line, bool closed, float miterLimit) {
    const std::size_t n = line.size();
    std::vector<Vector2> offsets(n);
    if (n < 2)
        return offsets;
    // Left normal of each segment; a zero-length one takes its predecessor's.
    const std::size_t segments = closed ? n : n - 1;
    std::vector<Vector2> normals(segments);
    Vector2 previous{};
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector2 d = line[(i + 1) % n] - line[i];
        const float length = d.Length();
        // Zero-length segments at the start have no predecessor and get a zero normal.
        normals[i] = length > 0.0f ? Vector2{-d.y / length, d.x / length} : previous;
        previous = normals[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        // Adding segments - 1 steps back by one without going below zero. With 4 points, closed,
        // vertex 0 takes segment 3; open, vertex 3 takes (3 + 2) % 3 = 2.
        const Vector2 in = hasIn ? normals[(i + segments - 1) % segments] : normals[i];
        const Vector2 out = hasOut ? normals[i % segments] : in;
        offsets[i] = MiterOffset(in, out, miterLimit);
    }
    return offsets;
}

}  // namespace Engine
