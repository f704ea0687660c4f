/*
 * Gives the value types for placing things in 2D: vectors, plus an affine map that packs position,
 * rotation and scale into six floats. Maps are built with FromTrs, chained with operator*, applied
 * through Point or Vector, and undone with Inverse. Angles enter in degrees and are turned into
 * radians inside FromTrs. The types hold plain floats, so copies are independent.
 */
#pragma once

#include <cmath>

namespace Engine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so two results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vector2 o) const { return x * o.x + y * o.y; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 fits wherever a Vector3 is expected, with z left at 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
};

// A 2D affine map: p' = [a c; b d] p + (tx, ty). Columns are the images of the x and y axes.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2D FromTrs(Vector2 position, float degrees, Vector2 scale) {
        // Example: position (5, 0), 90 degrees, scale (2, 1) gives about a = 0, b = 2, c = -1, d =
        // 0, so Point((1, 0)) is (5, 2).
        float s = std::sin(degrees * DegToRad);
        float co = std::cos(degrees * DegToRad);
        return {co * scale.x, s * scale.x, -s * scale.y, co * scale.y, position.x, position.y};
    }
    // The right operand acts first: (m * o).Point(p) equals m.Point(o.Point(p)) up to rounding.
    // Swapping the operands gives a different map.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Point(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Leaves out the translation, as suits offsets and directions; scale still changes the length.
    constexpr Vector2 Vector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // For a FromTrs map this is scale.x * scale.y; a negative value means the map mirrors.
    constexpr float Determinant() const { return a * d - b * c; }
    // Identity when the map is singular (a zero scale), so callers never divide by zero.
    Affine2D Inverse() const {
        float det = Determinant();
        if (det == 0.0f)
            return {};
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        // Needs r.a to r.d already inverted, since the new offset is the old one sent through them
        // and negated. With scale 2 and tx = 6, r.a is 0.5 and r.tx is -3, so 8 maps back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace Engine
