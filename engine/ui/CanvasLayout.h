#pragma once

#include "engine/core/Math.h"

namespace Engine {

// The UI is authored on a 1280 x 720 reference canvas; the screen shows it scaled so that the
// whole reference fits, and the canvas grows in the other direction on other aspect ratios.
struct CanvasScale {
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;

    // Screen pixels per reference unit: min(width / 1280, height / 720).
    static float ScaleFor(int screenWidth, int screenHeight);
    // Reference units per screen pixel, for pointer movement: max(1280 / width, 720 / height).
    static float PointerUnitFor(int screenWidth, int screenHeight);
    // The canvas size in reference units (at least 1280 x 720).
    static Vector2 CanvasSizeFor(int screenWidth, int screenHeight);
};

// An axis-aligned rectangle; y grows upward.
struct RectF {
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;

    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    bool Contains(Vector2 p) const {
        return p.x >= X && p.x <= XMax() && p.y >= Y && p.y <= YMax();
    }
    // The overlap; empty (zero size) when there is none.
    RectF Intersect(const RectF& o) const;
};

// How a UI rectangle sits in its parent: anchors and pivot are fractions of the parent's and
// its own size; Position is the pivot's offset from the anchor point, in reference units.
struct RectLayout {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};
    Vector2 Position;
    float Rotation = 0.0f;  // degrees, counter-clockwise
    Vector2 Scale{1.0f, 1.0f};
};

// A rectangle after layout: its own space has the origin at the pivot, and ToCanvas maps it
// into canvas space (origin bottom left).
struct PlacedRect {
    Affine2D ToCanvas;
    RectF Local;

    // The root rectangle of a canvas of the given size.
    static PlacedRect Canvas(Vector2 canvasSize);
    PlacedRect Child(const RectLayout& layout) const;
    Vector2 Size() const { return {Local.Width, Local.Height}; }
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;
    // The canvas-space bounds of the four corners (covers rotation).
    RectF CanvasBounds() const;
};

}  // namespace Engine
