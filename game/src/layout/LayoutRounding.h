#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace Gravlen::Layout {

// Layout values rounded as the scene tidying does it: in single precision, halves to even
// (1.005 -> 1 since 1.005f * 100 is 100.5; 1.015 -> 1.02; 2.4999 -> 2.5).
inline float RoundToHundredths(float InValue) {
    return std::nearbyint(InValue * 100.0f) / 100.0f;
}
inline float RoundToWhole(float InValue) {
    return std::nearbyint(InValue);
}

// The shortest text that reads back as the same float: 3 for 3.0f, 0.25 for 0.25f.
inline std::string ShortestText(float InValue) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, InValue);
    return std::string(text, result.ptr);
}

}  // namespace Gravlen::Layout
