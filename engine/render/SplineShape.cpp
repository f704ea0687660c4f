#include "engine/render/SplineShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"

namespace Engine {

namespace {
// Segments or triangles in one chunk: small enough that a view sees few it does not need.
constexpr std::size_t ChunkSize = 32;
// The fill's triangles reach at most this far across in x (local units), so that a chunk of
// them is narrow: long edges (a flat bottom under hills) are cut for the fill.
constexpr float FillStep = 2.0f;

// The outline with every edge longer than FillStep in x cut, for the fill only: the cuts
// lie straight below (or above) vertices of the outline, at least FillStep apart, so that
// the triangles between stand on vertical edges (SDL's software rasteriser leaves seams of
// a pixel along long slanted edges shared by two triangles).
std::vector<Vector2> CutLongEdges(const std::vector<Vector2>& outline) {
    std::vector<float> xs;
    xs.reserve(outline.size());
    for (const Vector2& p : outline)
        xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    std::vector<Vector2> out;
    out.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        out.push_back(a);
        if (std::abs(b.x - a.x) <= FillStep)
            continue;
        auto add = [&](float x) {
            if (std::abs(x - out.back().x) >= FillStep && std::abs(b.x - x) >= FillStep)
                out.push_back(a + (b - a) * ((x - a.x) / (b.x - a.x)));
        };
        if (b.x > a.x) {
            for (auto it = std::upper_bound(xs.begin(), xs.end(), a.x); it != xs.end() && *it < b.x;
                 ++it)
                add(*it);
        } else {
            for (auto it = std::lower_bound(xs.begin(), xs.end(), a.x);
                 it != xs.begin() && *(it - 1) > b.x; --it)
                add(*(it - 1));
        }
    }
    return out;
}
}  // namespace

void SplineShape::InsertPoint(std::size_t index, Vector2 position) {
    SplinePoint point;
    point.Position = position;
    _points.insert(_points.begin() + static_cast<std::ptrdiff_t>(std::min(index, _points.size())),
                   point);
}

void SplineShape::Refresh() {
    _outline = TessellateClosedSpline(_points, Flatness);
    _triangles = TriangulatePolygon(_outline);
    _fillPoints = CutLongEdges(_outline);
    _fillTriangles = TriangulatePolygon(_fillPoints);
    if (_fillTriangles.empty()) {  // cut edges that no longer triangulate: the plain outline
        _fillPoints = _outline;
        _fillTriangles = _triangles;
    }
    BuildChunks();
}

void SplineShape::BuildChunks() {
    const std::size_t n = _outline.size();
    _segmentChunks.clear();
    _triangleChunks.clear();
    _pixels.assign(n, {});
    _pixelStamps.assign(n, 0);
    _localArea = 0.0f;
    if (n == 0)
        return;
    _min = _max = _outline[0];
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p = _outline[i], q = _outline[(i + 1) % n];
        _min = {std::min(_min.x, p.x), std::min(_min.y, p.y)};
        _max = {std::max(_max.x, p.x), std::max(_max.y, p.y)};
        _localArea += p.x * q.y - q.x * p.y;
    }
    auto grow = [](Chunk& chunk, Vector2 p) {
        chunk.Min = {std::min(chunk.Min.x, p.x), std::min(chunk.Min.y, p.y)};
        chunk.Max = {std::max(chunk.Max.x, p.x), std::max(chunk.Max.y, p.y)};
    };
    for (std::size_t first = 0; first < n; first += ChunkSize) {
        Chunk chunk{first, std::min(first + ChunkSize, n), _outline[first], _outline[first]};
        for (std::size_t i = first; i <= chunk.End; ++i)  // the last segment's end too
            grow(chunk, _outline[i % n]);
        _segmentChunks.push_back(chunk);
    }
    for (std::size_t first = 0; first < _fillTriangles.size(); first += 3 * ChunkSize) {
        const Vector2 p = _fillPoints[static_cast<std::size_t>(_fillTriangles[first])];
        Chunk chunk{first, std::min(first + 3 * ChunkSize, _fillTriangles.size()), p, p};
        for (std::size_t k = first; k < chunk.End; ++k)
            grow(chunk, _fillPoints[static_cast<std::size_t>(_fillTriangles[k])]);
        _triangleChunks.push_back(chunk);
    }
}

bool SplineShape::Bounds(Vector2& min, Vector2& max) const {
    if (_outline.empty())
        return false;
    const Affine2D m = Object().LocalToWorld();
    const Vector2 corners[4] = {m.Point(_min), m.Point({_max.x, _min.y}), m.Point(_max),
                                m.Point({_min.x, _max.y})};
    min = max = corners[0];
    for (const Vector2& w : corners) {
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    return true;
}

Vector2 SplineShape::Pixel(std::size_t index) {
    if (_pixelStamps[index] != _stamp) {
        const SDL_FPoint p = _context->ToPixels(_toWorld.Point(_outline[index]));
        _pixels[index] = {p.x, p.y};
        _pixelStamps[index] = _stamp;
    }
    return _pixels[index];
}

Vector2 SplineShape::Normal(std::size_t index) {
    const std::size_t n = _outline.size();
    for (std::size_t i = index + 1; i-- > 0;) {
        const Vector2 d = Pixel((i + 1) % n) - Pixel(i);
        const float length = d.Length();
        if (length > 0.0f)
            return {-d.y / length, d.x / length};
    }
    return {};
}

bool SplineShape::FacesUp(std::size_t index) {
    // A segment faces up (on screen) when its outward normal points up.
    const Vector2 d = Pixel((index + 1) % _outline.size()) - Pixel(index);
    const float length = d.Length();
    return length > 0.0f && _outward * d.x / length < -0.3f;
}

void SplineShape::Draw(const DrawContext& context) {
    if (!context.Sdl || _outline.empty())
        return;
    const std::size_t n = _outline.size();
    const CameraView& view = *context.View;
    _context = &context;
    _toWorld = Object().LocalToWorld();
    if (++_stamp == 0) {
        std::fill(_pixelStamps.begin(), _pixelStamps.end(), 0u);
        _stamp = 1;
    }
    const float ppu = std::max(view.PixelsPerUnit(), 1e-6f);
    auto inView = [&](const Chunk& chunk, float marginPixels) {
        const Vector2 corners[4] = {
            _toWorld.Point(chunk.Min), _toWorld.Point({chunk.Max.x, chunk.Min.y}),
            _toWorld.Point(chunk.Max), _toWorld.Point({chunk.Min.x, chunk.Max.y})};
        Vector2 min = corners[0], max = corners[0];
        for (const Vector2& w : corners) {
            min = {std::min(min.x, w.x), std::min(min.y, w.y)};
            max = {std::max(max.x, w.x), std::max(max.y, w.y)};
        }
        const Vector2 margin{marginPixels / ppu, marginPixels / ppu};
        return view.Overlaps(min - margin, max + margin);
    };

    const SDL_Color fill = FillColor.ToSdl();
    _fill.clear();
    for (const Chunk& chunk : _triangleChunks)
        if (inView(chunk, 1.0f))
            for (std::size_t k = chunk.First; k < chunk.End; ++k)
                _fill.push_back({context.ToPixels(_toWorld.Point(
                                     _fillPoints[static_cast<std::size_t>(_fillTriangles[k])])),
                                 fill,
                                 {0.0f, 0.0f}});
    if (!_fill.empty()) {
        const OpaqueDraws opaque(context.Sdl, false && fill.a == 255);
        SDL_RenderGeometry(context.Sdl, nullptr, _fill.data(), static_cast<int>(_fill.size()),
                           nullptr, 0);
    }

    // Offsets in pixels (y down) point out of the shape, whatever its winding: the pixel
    // map turns y over, so the screen winding is the local one against the object's.
    _outward = _localArea * _toWorld.Determinant() < 0.0f ? -1.0f : 1.0f;
    const bool banded = EdgeWidth > 0.0f;
    const float feather = std::max(FeatherPixels, 0.0f);
    const float bandWidth = banded ? EdgeWidth * view.PixelsPerUnit() : 0.0f;
    // How far a segment's quads reach past it: mitres stretch up to three widths.
    const float reach = 3.0f * (bandWidth + feather) + 2.0f;
    _inView.clear();
    for (const Chunk& chunk : _segmentChunks) {
        if (!inView(chunk, reach))
            continue;
        if (!_inView.empty() && _inView.back().second == chunk.First)
            _inView.back().second = chunk.End;
        else
            _inView.emplace_back(chunk.First, chunk.End);
    }
    if (feather > 0.0f) {
        for (const auto& [first, end] : _inView)
            for (std::size_t i = first; i < end; ++i) {
                if (banded && FacesUp(i))
                    continue;
                const std::size_t j = (i + 1) % n;
                const Vector2 offsetA = MiterOffset(Normal((i + n - 1) % n), Normal(i));
                const Vector2 offsetB = MiterOffset(Normal(i), Normal(j));
                _strips.Quad(Pixel(i), Pixel(j), offsetA * (_outward * feather),
                             offsetB * (_outward * feather), fill);
            }
    }
    if (banded) {
        // Runs of up-facing segments, walked from a segment that does not face up (so none
        // wraps past the walk's end); a run's ends take their one segment's normal.
        std::size_t start = 0;
        while (start < n && FacesUp(start))
            ++start;
        const SDL_Color edge = EdgeColor.ToSdl();
        auto band = [&](std::size_t i) {
            if (!FacesUp(i))
                return;
            const std::size_t before = (i + n - 1) % n, j = (i + 1) % n;
            const Vector2 normal = Normal(i);
            const Vector2 in0 =
                MiterOffset(FacesUp(before) ? Normal(before) : normal, normal) * -_outward;
            const Vector2 in1 = MiterOffset(normal, FacesUp(j) ? Normal(j) : normal) * -_outward;
            const Vector2 a = Pixel(i), b = Pixel(j);
            _strips.Quad(a, b, in0 * bandWidth, in1 * bandWidth, edge, edge);
            if (feather > 0.0f) {
                _strips.Quad(a, b, in0 * -feather, in1 * -feather, edge);
                _strips.Quad(a + in0 * bandWidth, b + in1 * bandWidth, in0 * feather, in1 * feather,
                             edge);
            }
        };
        start %= n;
        for (const auto& [first, end] : _inView)
            for (std::size_t i = std::max(first, start); i < end; ++i)
                band(i);
        for (const auto& [first, end] : _inView)
            for (std::size_t i = first; i < std::min(end, start); ++i)
                band(i);
    }
    _strips.Draw(context.Sdl);
    _context = nullptr;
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
