#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Engine {

class AssetStore;

// An opaque picture that is nothing but a gradient from its top edge to its bottom edge.
struct VerticalGradient {
    Color Top;
    Color Bottom;
    constexpr bool operator==(const VerticalGradient&) const = default;
};

// A picture asset: an SVG (rasterised at the size it is drawn) or a PNG. Its size in world
// units is its own pixel size divided by PixelsPerUnit.
struct Sprite {
    std::string Name;
    std::string Path;
    bool IsVector = false;
    int PixelWidth = 0;
    int PixelHeight = 0;
    float PixelsPerUnit = 100.0f;
    // Set for an SVG that is one such gradient: it can be drawn with colours at its corners,
    // no texture needed.
    std::optional<VerticalGradient> Gradient;

    Vector2 WorldSize() const { return {PixelWidth / PixelsPerUnit, PixelHeight / PixelsPerUnit}; }
    // Reads the picture file's size; null (logged) when it is not an SVG or PNG that reads.
    static std::shared_ptr<Sprite> FromFile(std::string name, const std::string& path);
};

// The size an SVG's own tag declares in whole pixels (width="640" height="360"), which is
// the size it rasterises at; none for any other form (units, fractions, a missing attribute).
std::optional<std::pair<int, int>> SvgDeclaredSize(std::string_view svg);

// The gradient of an SVG whose one shape is a rectangle over its whole declared size,
// filled with a linear gradient straight down (x1="0" y1="0" x2="0" y2="1") of two opaque
// stops at 0 and 1 given as #rrggbb; none for anything else.
std::optional<VerticalGradient> SvgVerticalGradient(std::string_view svg);

// Lets scene files name sprites ("sprites/truck") through the asset store.
void RegisterSpriteLoader(AssetStore& store);

}  // namespace Engine
