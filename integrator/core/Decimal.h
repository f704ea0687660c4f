#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvina::Integrator {

// An exact base-10 number: a 96-bit unsigned coefficient, a sign and a power-of-ten scale of
// 0-28. Revenue is kept in this form so that its text never picks up binary rounding noise.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(std::int64_t value);  // NOLINT: whole numbers convert implicitly, as literals do

    // Throws ArgumentOutOfRangeError when the coefficient needs more than 96 bits or the
    // scale is above 28.
    static Decimal FromParts(std::uint64_t low, std::uint32_t high, bool negative, int scale);

    // The double rounded to 15 significant digits, trailing zeros dropped; none for NaN,
    // infinities and magnitudes beyond the decimal range.
    static std::optional<Decimal> FromDouble(double value);
    // Invariant text: optional sign, digits, optional '.' and digits. None when malformed
    // or out of range; digits beyond scale 28 are rounded half to even.
    static std::optional<Decimal> Parse(std::string_view text);

    double ToDouble() const;
    // Invariant text that keeps the scale: 0.50 stays "0.50", 1 is "1".
    std::string ToString() const;

    bool IsNegative() const { return _negative && _coefficient != 0; }
    int Scale() const { return _scale; }

    // Numeric comparison: 0.5 equals 0.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

private:
    __extension__ typedef unsigned __int128 Coefficient;
    Decimal(Coefficient coefficient, bool negative, int scale)
        : _coefficient(coefficient), _negative(negative), _scale(scale) {}
    static int Compare(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> FromDigits(std::string_view digits, int exponent, bool negative);

    Coefficient _coefficient = 0;
    bool _negative = false;
    int _scale = 0;
};

}  // namespace Orvina::Integrator
