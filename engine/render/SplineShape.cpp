#include "engine/render/SplineShape.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/render/DrawHelpers.h"

namespace Engine {

void SplineShape::InsertPoint(std::size_t index, Vector2 position) {
    SplinePoint point;
    point.Position = position;
    _points.insert(_points.begin() + static_cast<std::ptrdiff_t>(std::min(index, _points.size())),
                   point);
}

void SplineShape::Refresh() {
    _outline = TessellateClosedSpline(_points, Flatness);
    _triangles = TriangulatePolygon(_outline);
}

bool SplineShape::Bounds(Vector2& min, Vector2& max) const {
    if (_outline.empty())
        return false;
    const Affine2D m = Object().LocalToWorld();
    min = max = m.Point(_outline[0]);
    for (const Vector2& p : _outline) {
        const Vector2 w = m.Point(p);
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    return true;
}

void SplineShape::Draw(const DrawContext& context) {
    if (!context.Sdl || _outline.empty())
        return;
    const Affine2D m = Object().LocalToWorld();
    std::vector<SDL_FPoint>& px = _pixels;
    px.clear();
    for (const Vector2& p : _outline)
        px.push_back(context.ToPixels(m.Point(p)));
    DrawTriangles(context.Sdl, px, _triangles, FillColor.ToSdl());

    // Offsets in pixels (y down) pointing out of the shape, whatever its winding.
    std::vector<Vector2>& line = _scratch;
    line.assign(px.size(), {});
    float area = 0.0f;
    for (std::size_t i = 0; i < px.size(); ++i) {
        line[i] = {px[i].x, px[i].y};
        const SDL_FPoint& q = px[(i + 1) % px.size()];
        area += px[i].x * q.y - q.x * px[i].y;
    }
    const float outward = area > 0.0f ? -1.0f : 1.0f;
    const std::vector<Vector2> offsets = MiterOffsets(line, true);
    const std::size_t n = line.size();
    // A segment faces up (on screen) when its outward normal points up.
    auto facesUp = [&](std::size_t i) {
        const Vector2 d = line[(i + 1) % n] - line[i];
        const float length = d.Length();
        return length > 0.0f && outward * d.x / length < -0.3f;
    };
    const bool banded = EdgeWidth > 0.0f;
    const float feather = std::max(FeatherPixels, 0.0f);
    StripBuilder strips;
    if (feather > 0.0f) {
        const SDL_Color fill = FillColor.ToSdl();
        for (std::size_t i = 0; i < n; ++i)
            if (!banded || !facesUp(i))
                strips.Quad(line[i], line[(i + 1) % n], offsets[i] * (outward * feather),
                            offsets[(i + 1) % n] * (outward * feather), fill);
    }
    if (banded)
        AddBands(strips, line, facesUp, outward, EdgeWidth * context.View->PixelsPerUnit(),
                 feather);
    strips.Draw(context.Sdl);
}

void SplineShape::AddBands(StripBuilder& strips, const std::vector<Vector2>& line,
                           const std::function<bool(std::size_t)>& facesUp, float outward,
                           float width, float feather) const {
    const std::size_t n = line.size();
    // Start the walk on a segment that does not face up, so no run wraps past the end.
    std::size_t start = 0;
    while (start < n && facesUp(start))
        ++start;
    const bool closed = start == n;
    if (closed)
        start = 0;
    const SDL_Color edge = EdgeColor.ToSdl();
    std::vector<Vector2> run;
    auto flush = [&] {
        if (run.size() >= 2) {
            const std::vector<Vector2> offsets = MiterOffsets(run, closed);
            const std::size_t segments = closed ? run.size() : run.size() - 1;
            for (std::size_t i = 0; i < segments; ++i) {
                const std::size_t j = (i + 1) % run.size();
                const Vector2 in0 = offsets[i] * -outward, in1 = offsets[j] * -outward;
                strips.Quad(run[i], run[j], in0 * width, in1 * width, edge, edge);
                if (feather > 0.0f) {
                    strips.Quad(run[i], run[j], in0 * -feather, in1 * -feather, edge);
                    strips.Quad(run[i] + in0 * width, run[j] + in1 * width, in0 * feather,
                                in1 * feather, edge);
                }
            }
        }
        run.clear();
    };
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (facesUp(i)) {
            if (run.empty())
                run.push_back(line[i]);
            if (!closed || k + 1 < n)
                run.push_back(line[(i + 1) % n]);
        } else {
            flush();
        }
    }
    flush();
}

void SplineShape::Read(FieldReader& fields) {
    ReadSorting(fields);
    ReadColor(fields, "FillColor", FillColor);
    ReadColor(fields, "EdgeColor", EdgeColor);
    fields.Field("EdgeWidth", EdgeWidth);
    fields.Field("Flatness", Flatness);
    fields.Field("FeatherPixels", FeatherPixels);
    // Points as [x, y] pairs; curves come from code (the track builder).
    std::vector<Vector2> points;
    if (fields.Field("Points", points))
        for (const Vector2& p : points)
            InsertPoint(_points.size(), p);
}

}  // namespace Engine
