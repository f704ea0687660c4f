/*
 * Works out where UI rectangles land on a canvas that scales with the screen. CanvasScale turns a
 * screen size into a scale and a canvas size; PlacedRect::Canvas makes the root from that size,
 * and Child composes one more layout onto its parent's transform, so callers walk from the root
 * down. Hit tests go the other way, through the inverse transform.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>

namespace Engine {

float CanvasScale::ScaleFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    return std::min(static_cast<float>(screenWidth) / ReferenceWidth,
                    static_cast<float>(screenHeight) / ReferenceHeight);
}

float CanvasScale::PointerUnitFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    return std::max(ReferenceWidth / static_cast<float>(screenWidth),
                    ReferenceHeight / static_cast<float>(screenHeight));
}

Vector2 CanvasScale::CanvasSizeFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0)
        return {ReferenceWidth, ReferenceHeight};
    // The limiting axis comes out at its reference size and the other one larger: 1920 x 720 gives
    // scale 1 and a 1920 x 720 canvas.
    const float scale = ScaleFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

RectF RectF::Intersect(const RectF& o) const {
    const float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

PlacedRect PlacedRect::Canvas(Vector2 canvasSize) {
    PlacedRect root;
    // The root's pivot is the canvas centre, so Local starts at minus half the size and ToCanvas
    // moves that corner to (0, 0).
    root.ToCanvas = Affine2D::FromTrs(canvasSize * 0.5f, 0.0f, {1.0f, 1.0f});
    root.Local = {-canvasSize.x * 0.5f, -canvasSize.y * 0.5f, canvasSize.x, canvasSize.y};
    return root;
}

PlacedRect PlacedRect::Child(const RectLayout& l) const {
    const float ax0 = Local.X + l.AnchorMin.x * Local.Width;
    const float ax1 = Local.X + l.AnchorMax.x * Local.Width;
    const float ay0 = Local.Y + l.AnchorMin.y * Local.Height;
    const float ay1 = Local.Y + l.AnchorMax.y * Local.Height;
    // With equal anchors the span is zero and SizeDelta is the whole size; with anchors 0 and 1, a
    // SizeDelta of -20 makes the child 20 units narrower than its parent.
    const float width = ax1 - ax0 + l.SizeDelta.x;
    const float height = ay1 - ay0 + l.SizeDelta.y;
    // Stretched anchors place the pivot at its share of the anchor span.
    const Vector2 anchorPoint{ax0 + l.Pivot.x * (ax1 - ax0), ay0 + l.Pivot.y * (ay1 - ay0)};
    PlacedRect child;
    child.ToCanvas = ToCanvas * Affine2D::FromTrs(anchorPoint + l.Position, l.Rotation, l.Scale);
    child.Local = {-l.Pivot.x * width, -l.Pivot.y * height, width, height};
    return child;
}

bool PlacedRect::ContainsCanvasPoint(Vector2 canvasPoint) const {
    // A transform with a zero determinant has no inverse to bring the point back with.
    if (ToCanvas.Determinant() == 0.0f)
        return false;  // scaled to nothing
    return Local.Contains(ToCanvas.Inverse().Point(canvasPoint));
}

RectF PlacedRect::CanvasBounds() const {
    const Vector2 corners[] = {
        ToCanvas.Point({Local.X, Local.Y}), ToCanvas.Point({Local.XMax(), Local.Y}),
        ToCanvas.Point({Local.X, Local.YMax()}), ToCanvas.Point({Local.XMax(), Local.YMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
