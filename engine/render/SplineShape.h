#pragma once

#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SplineGeometry.h"

namespace Engine {

// A filled closed outline through points with tangents (terrain), in the object's space;
// optionally edged with a line. Edit the points, then Refresh.
class SplineShape final : public WorldRenderer {
public:
    Color FillColor = Color::FromBytes(96, 72, 48);
    Color EdgeColor = Color::FromBytes(70, 140, 60);
    float EdgeWidth = 0.0f;  // world units; 0 draws no edge
    int StepsPerCurve = 8;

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
    std::vector<SplinePoint> _points;
    std::vector<Vector2> _outline;
    std::vector<int> _triangles;
};

}  // namespace Engine
