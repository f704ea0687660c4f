#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/DrawHelpers.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SplineGeometry.h"

namespace Engine {

// A filled closed outline through points with tangents (terrain), in the object's space,
// with anti-aliased edges; optionally a band of even width (grass) just inside the edges
// that face up. Edit the points, then Refresh.
class SplineShape final : public WorldRenderer {
public:
    Color FillColor = Color::FromBytes(96, 72, 48);
    Color EdgeColor = Color::FromBytes(70, 140, 60);
    float EdgeWidth = 0.0f;      // world units; 0 draws no band
    float Flatness = 0.004f;     // world units the drawn outline may stray from the curve
    float FeatherPixels = 1.2f;  // width of the soft rim outside the edges

    std::size_t PointCount() const { return _points.size(); }
    const SplinePoint& Point(std::size_t index) const { return _points.at(index); }
    void Clear() { _points.clear(); }
    // New points are linear with no tangents.
    void InsertPoint(std::size_t index, Vector2 position);
    void SetPosition(std::size_t index, Vector2 position) { _points.at(index).Position = position; }
    void SetTangentMode(std::size_t index, SplineTangentMode mode) {
        _points.at(index).Mode = mode;
    }
    void SetLeftTangent(std::size_t index, Vector2 t) { _points.at(index).LeftTangent = t; }
    void SetRightTangent(std::size_t index, Vector2 t) { _points.at(index).RightTangent = t; }
    // Rebuilds the outline and its triangles from the points.
    void Refresh();

    // The outline and its triangles in local space, as last refreshed.
    const std::vector<Vector2>& Outline() const { return _outline; }
    const std::vector<int>& Triangles() const { return _triangles; }

    bool Bounds(Vector2& min, Vector2& max) const override;
    // Submits only the parts near the view: the outline and its triangles are kept in runs
    // of neighbours, each with its own bounds, and those out of sight are skipped.
    void Draw(const DrawContext& context) override;
    void Read(FieldReader& fields) override;

protected:
    void Awake() override { Refresh(); }

private:
    // A run of consecutive segments of the outline, or of triangles, and the box around them
    // in local space.
    struct Chunk {
        std::size_t First = 0;
        std::size_t End = 0;
        Vector2 Min, Max;
    };
    void BuildChunks();
    // The vertex in pixels, transformed once a draw.
    Vector2 Pixel(std::size_t index);
    // The unit left normal of segment index in pixels; a zero-length one takes the nearest
    // earlier segment's.
    Vector2 Normal(std::size_t index);
    bool FacesUp(std::size_t index);

    std::vector<SplinePoint> _points;
    std::vector<Vector2> _outline;
    std::vector<int> _triangles;
    // What the fill draws: the outline with its long edges cut, and its triangles.
    std::vector<Vector2> _fillPoints;
    std::vector<int> _fillTriangles;
    std::vector<Chunk> _segmentChunks;
    std::vector<Chunk> _triangleChunks;
    Vector2 _min, _max;       // local bounds of the outline
    float _localArea = 0.0f;  // signed: the winding

    // Scratch of Draw, kept between frames.
    const DrawContext* _context = nullptr;
    Affine2D _toWorld;
    float _outward = 1.0f;
    std::vector<Vector2> _pixels;
    std::vector<std::uint32_t> _pixelStamps;
    std::uint32_t _stamp = 0;
    std::vector<SDL_Vertex> _fill;
    std::vector<std::pair<std::size_t, std::size_t>> _inView;  // segment ranges
    StripBuilder _strips;
};

}  // namespace Engine
