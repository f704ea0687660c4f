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
    _outline = TessellateClosedSpline(_points, StepsPerCurve);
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
    std::vector<SDL_FPoint> px;
    px.reserve(_outline.size());
    for (const Vector2& p : _outline)
        px.push_back(context.ToPixels(m.Point(p)));
    DrawTriangles(context.Sdl, px, _triangles, FillColor.ToSdl());
    if (EdgeWidth > 0.0f)
        DrawOutline(context.Sdl, px, EdgeWidth * context.View->PixelsPerUnit(), EdgeColor.ToSdl());
}

void SplineShape::Read(FieldReader& fields) {
    ReadSorting(fields);
    ReadColor(fields, "FillColor", FillColor);
    ReadColor(fields, "EdgeColor", EdgeColor);
    fields.Field("EdgeWidth", EdgeWidth);
    fields.Field("StepsPerCurve", StepsPerCurve);
    // Points as [x, y] pairs; curves come from code (the track builder).
    std::vector<Vector2> points;
    if (fields.Field("Points", points))
        for (const Vector2& p : points)
            InsertPoint(_points.size(), p);
}

}  // namespace Engine
