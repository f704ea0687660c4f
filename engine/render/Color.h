/*
 * Holds a colour as floats, tints it by multiplying channels and turns it into SDL bytes; values
 * outside 0..1 pass through until ToSdl clamps them.
 */
#pragma once

#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// A colour with alpha, each 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is not clamped: 1.5 goes past y.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    SDL_Color ToSdl() const {
        // Clamped before rounding: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
        auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
};

}  // namespace Engine
