#pragma once

#include "engine/core/Math.h"

namespace Engine {

// An orthographic 2D view: Size is the half-height of the view in world units. Screen
// points are in pixels from the bottom left, y up.
struct CameraView {
    Vector2 Position;
    float Size = 5.0f;
    int PixelWidth = 1280;
    int PixelHeight = 720;

    float PixelsPerUnit() const { return Size > 0.0f ? PixelHeight / (2.0f * Size) : 0.0f; }
    float HalfWidth() const {
        return PixelHeight > 0 ? Size * static_cast<float>(PixelWidth) / PixelHeight : 0.0f;
    }
    Vector2 WorldToScreen(Vector2 world) const {
        const float ppu = PixelsPerUnit();
        return {(world.x - Position.x) * ppu + PixelWidth * 0.5f,
                (world.y - Position.y) * ppu + PixelHeight * 0.5f};
    }
    // The camera position for a view of zero size.
    Vector2 ScreenToWorld(Vector2 screen) const {
        const float ppu = PixelsPerUnit();
        if (ppu == 0.0f)
            return Position;
        return {(screen.x - PixelWidth * 0.5f) / ppu + Position.x,
                (screen.y - PixelHeight * 0.5f) / ppu + Position.y};
    }
    // The visible world rectangle: min and max corners.
    Vector2 Min() const { return {Position.x - HalfWidth(), Position.y - Size}; }
    Vector2 Max() const { return {Position.x + HalfWidth(), Position.y + Size}; }
    bool Overlaps(Vector2 min, Vector2 max) const {
        const Vector2 lo = Min(), hi = Max();
        return min.x <= hi.x && max.x >= lo.x && min.y <= hi.y && max.y >= lo.y;
    }
};

}  // namespace Engine
