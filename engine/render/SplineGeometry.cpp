#include "engine/render/SplineGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vector2 Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

std::vector<Vector2> TessellateClosedSpline(const std::vector<SplinePoint>& points,
                                            int stepsPerCurve) {
    std::vector<Vector2> out;
    const std::size_t n = points.size();
    const int steps = std::max(stepsPerCurve, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const SplinePoint& a = points[i];
        const SplinePoint& b = points[(i + 1) % n];
        out.push_back(a.Position);
        const Vector2 right = a.Mode == SplineTangentMode::Linear ? Vector2{} : a.RightTangent;
        const Vector2 left = b.Mode == SplineTangentMode::Linear ? Vector2{} : b.LeftTangent;
        if (right == Vector2{} && left == Vector2{})
            continue;
        // Short tangents on a long segment bend it little: fewer pieces do.
        const float chord = (b.Position - a.Position).Length();
        const float bend = right.Length() + left.Length();
        const int pieces =
            chord > 0.0f ? std::clamp(static_cast<int>(std::ceil(2.0f * steps * bend / chord)),
                                      std::min(2, steps), steps)
                         : steps;
        for (int s = 1; s < pieces; ++s)
            out.push_back(Bezier(a.Position, a.Position + right, b.Position + left, b.Position,
                                 static_cast<float>(s) / pieces));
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

    auto at = [&](int index) { return polygon[static_cast<std::size_t>(index)]; };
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

}  // namespace Engine
