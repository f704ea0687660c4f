#include "integrator/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Errors.h"

namespace Orvina::Integrator {

namespace {

__extension__ typedef unsigned __int128 Wide;

// This is 79228162514264337593543950335, a number of 29 digits, which is where the digit limit in
// FromDigits comes from.
constexpr Wide MaxCoefficient = (Wide(1) << 96) - 1;

// Drops the last count digits of a digit string, rounding half to even.
std::string RoundOffDigits(const std::string& digits, std::size_t count) {
    if (count == 0)
        return digits;
    // The value is below a tenth of the last kept place and cannot round up: "7" with two digits
    // dropped stands for 0.07.
    if (count > digits.size())
        return "0";
    std::string kept = digits.substr(0, digits.size() - count);
    const char first = digits[digits.size() - count];
    bool restNonZero = false;
    for (std::size_t i = digits.size() - count + 1; i < digits.size(); ++i)
        restNonZero = restNonZero || digits[i] != '0';
    // Only an exact tie looks at the last kept digit: "125" less one digit gives "12", "135" gives
    // "14". With nothing kept, the digit counts as an even zero, so "5" gives "0" and "51" less
    // two digits gives "1".
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    const bool up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    if (kept.empty())
        return up ? "1" : "0";
    if (up) {
        // Carry through trailing nines: "129" becomes "130", and "999" runs off the front and
        // becomes "1000".
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    return kept;
}

}  // namespace

Decimal::Decimal(std::int64_t value) : _negative(value < 0) {
    // Unsigned negation keeps the magnitude of the most negative value.
    const auto bits = static_cast<std::uint64_t>(value);
    _coefficient = value < 0 ? std::uint64_t(0) - bits : bits;
}

Decimal Decimal::FromParts(std::uint64_t low, std::uint32_t high, bool negative, int scale) {
    // The parameter types already cap the coefficient at 96 bits, so only the scale needs a check.
    // Low part 50 with scale 2 is 0.50.
    if (scale < 0 || scale > MaxScale)
        throw Platform::ArgumentOutOfRangeError("decimal scale must be 0-28");
    return Decimal((Wide(high) << 64) | Wide(low), negative, scale);
}

std::optional<Decimal> Decimal::FromDigits(std::string_view digitText, int exponent,
                                           bool negative) {
    std::string digits(digitText);
    const auto firstNonZero = digits.find_first_not_of('0');
    // Leading zeros must go first, because the limits below count significant digits. An empty
    // string becomes zero.
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    // Digits "12345" with exponent -30 lose two places and become "123" at scale 28. The length
    // checks come afterwards, so a digit gained by a carry is counted.
    if (exponent < -MaxScale) {
        digits = RoundOffDigits(digits, static_cast<std::size_t>(-MaxScale - exponent));
        exponent = -MaxScale;
    }
    // A scale cannot be negative, so a positive exponent is written out as zeros. The length is
    // tested before appending, which keeps a huge exponent from building a huge string; zero needs
    // no padding.
    if (exponent > 0 && digits != "0") {
        if (digits.size() + static_cast<std::size_t>(exponent) > 29)
            return std::nullopt;
        digits.append(static_cast<std::size_t>(exponent), '0');
    }
    if (digits.size() > 29)
        return std::nullopt;
    // At most 29 digits fit into 128 bits without overflow, so the exact 96-bit limit can be
    // tested after the loop.
    Wide coefficient = 0;
    for (char digit : digits)
        coefficient = coefficient * 10 + Wide(digit - '0');
    if (coefficient > MaxCoefficient)
        return std::nullopt;
    return Decimal(coefficient, negative, exponent < 0 ? -exponent : 0);
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return Decimal();
    // Fifteen significant digits, rounded to nearest by the formatter.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits.push_back(*p);
    }
    // The digits now read as a whole number, 14 places longer than the mantissa. For 0.1 the text
    // is 1.00000000000000e-01, giving exponent -15, and stripping 14 zeros leaves "1" with
    // exponent -1.
    int exponent = std::atoi(p + 1) - 14;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    auto result = FromDigits(digits, exponent, value < 0);
    // Rounding at scale 28 may leave trailing zeros; the double form has none.
    while (result && result->_scale > 0 && result->_coefficient % 10 == 0) {
        result->_coefficient /= 10;
        --result->_scale;
    }
    // A tiny value such as -1e-30 has rounded to zero; the plain zero drops its sign flag too.
    if (result && result->_coefficient == 0)
        return Decimal();
    return result;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    int exponent = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            // Each decimal place lowers the exponent, so "-12.50" becomes digits "1250" with
            // exponent -2 and keeps its scale of 2.
            if (seenPoint)
                --exponent;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Rejects "", "-" and ".", while "5." and ".5" pass.
    if (digits.empty())
        return std::nullopt;
    return FromDigits(digits, exponent, negative);
}

std::string Decimal::ToString() const {
    std::string digits;
    Wide rest = _coefficient;
    do {
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    // Pads to one digit more than the scale, so that a digit stands before the point: coefficient
    // 5 at scale 2 goes from "5" to "005" to "0.05".
    if (digits.size() <= static_cast<std::size_t>(_scale))
        digits.insert(0, static_cast<std::size_t>(_scale) + 1 - digits.size(), '0');
    if (_scale > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(_scale), 1, '.');
    return IsNegative() ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    const std::string text = ToString();
    double value = 0.0;
    // Reading the exact text rounds once, to the nearest double; dividing the coefficient by a
    // power of ten could round more than once.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zero gets sign 0 whatever its flag says, so a negative zero equals zero.
    const int signA = a._coefficient == 0 ? 0 : (a._negative ? -1 : 1);
    const int signB = b._coefficient == 0 ? 0 : (b._negative ? -1 : 1);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    // Scale the one with fewer decimals up; if that overflows it is the larger magnitude.
    Wide left = a._coefficient;
    Wide right = b._coefficient;
    int magnitude = 0;
    bool decided = false;
    // At most one of the two loops runs. For 1.5 against 1.50, 15 is scaled to 150 and the two
    // match. On overflow the scaled side is already above 3.4e37, while the other is still an
    // unscaled coefficient below 7.9e28.
    for (int s = a._scale; s < b._scale && !decided; ++s) {
        if (left > ~Wide(0) / 10) {
            magnitude = 1;
            decided = true;
        } else {
            left *= 10;
        }
    }
    for (int s = b._scale; s < a._scale && !decided; ++s) {
        if (right > ~Wide(0) / 10) {
            magnitude = -1;
            decided = true;
        } else {
            right *= 10;
        }
    }
    if (!decided)
        magnitude = left == right ? 0 : (left < right ? -1 : 1);
    // Among negatives the larger magnitude is the smaller number, so the result flips.
    return signA > 0 ? magnitude : -magnitude;
}

}  // namespace Orvina::Integrator
