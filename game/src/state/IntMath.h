#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Gravlen {

// Stored values come from saved data that can be edited, so arithmetic on them stops at the
// int range instead of overflowing, and floats reach ints only through a range check.

inline int ClampToInt(std::int64_t InValue) {
    if (InValue > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (InValue < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(InValue);
}

inline int SaturatingAdd(int a, int b) {
    return ClampToInt(std::int64_t{a} + std::int64_t{b});
}

inline int SaturatingMultiply(int a, int b) {
    return ClampToInt(std::int64_t{a} * std::int64_t{b});
}

// Values beyond the int range stop at its ends; NaN is 0.
inline int ClampToInt(double InValue) {
    if (std::isnan(InValue))
        return 0;
    if (InValue >= 2147483648.0)
        return std::numeric_limits<int>::max();
    if (InValue < -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(InValue);
}

// Rounds halves to even (nearbyint in the default rounding mode).
inline int RoundToInt(double InValue) {
    return ClampToInt(std::nearbyint(InValue));
}

// Truncates toward zero.
inline int TruncateToInt(double InValue) {
    return ClampToInt(std::trunc(InValue));
}

}  // namespace Gravlen
