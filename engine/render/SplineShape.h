#pragma once

#include <functional>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SplineGeometry.h"

namespace Engine {

class StripBuilder;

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
    void Draw(const DrawContext& context) override;
    void Read(FieldReader& fields) override;

protected:
    void Awake() override { Refresh(); }

private:
    // The bands along each run of up-facing segments of the outline (pixels).
    void AddBands(StripBuilder& strips, const std::vector<Vector2>& line,
                  const std::function<bool(std::size_t)>& facesUp, float outward, float width,
                  float feather) const;

    std::vector<SplinePoint> _points;
    std::vector<SDL_FPoint> _pixels;  // scratch of Draw
    std::vector<Vector2> _scratch;
    std::vector<Vector2> _outline;
    std::vector<int> _triangles;
};

}  // namespace Engine
