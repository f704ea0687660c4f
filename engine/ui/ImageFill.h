#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any.
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillSettings {
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;
    float Amount = 1.0f;
};

// Clamps a fill amount to 0..1 (NaN counts as 0).
float ClampFillAmount(float amount);

// The shown part of an image as a polygon in unit coordinates (0..1 across its rectangle, y
// up), wound counter-clockwise: a rectangle for linear fills, a fan around the centre for
// radial ones. Empty when nothing shows.
std::vector<Vector2> FillPolygon(const FillSettings& fill);

}  // namespace Engine
