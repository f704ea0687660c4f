#pragma once

#include <cmath>

namespace Gravlen::Layout {

// Layout values rounded as the scene tidying does it: in single precision, halves to even
// (1.005 -> 1 since 1.005f * 100 is 100.5; 1.015 -> 1.02; 2.4999 -> 2.5).
inline float RoundToHundredths(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}
inline float RoundToWhole(float value) {
    return std::nearbyint(value);
}

}  // namespace Gravlen::Layout
