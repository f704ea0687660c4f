/*
 * Converts numbers to and from text with the same result under every locale, because it builds on
 * to_chars and from_chars and tests ASCII characters itself. The formatters for float and double
 * share one general-format routine and differ in precision. Both parsers trim white space, take
 * the sign off by hand and then demand that the whole remainder is a number, returning none for
 * text such as "12x".
 */
#include "metrics_client/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace KelvaneSdk::InvariantNumber {

namespace {

bool IsAsciiSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

void AppendGeneral(std::string& out, double value, int precision) {
    // Negative zero compares equal to 0.0 as well, so its sign is dropped here.
    if (value == 0.0) {
        out.push_back('0');
        return;
    }
    // Ample for the precisions used here, 7 and 15, since the general format turns to an exponent
    // for very large and very small values.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // to_chars writes a small "e"; the text form uses a capital one, so 15000000 at precision 7
    // becomes "1.5E+07".
    for (char* p = buffer; p != result.ptr; ++p)
        out.push_back(*p == 'e' ? 'E' : *p);
}

}  // namespace

std::string FormatInteger(std::int64_t value) {
    // The longest 64-bit value, the negative minimum, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    AppendGeneral(out, value, 7);
}

std::string FormatFloat(float value) {
    std::string text;
    AppendFloat(text, value);
    return text;
}

std::string FormatDouble(double value) {
    std::string text;
    AppendGeneral(text, value, 15);
    return text;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsAsciiSpace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsAsciiSpace(static_cast<unsigned char>(text[end - 1])))
        --end;
    bool negative = false;
    // from_chars refuses a leading plus sign, so either sign is consumed here and a minus is
    // applied at the end.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Check the shape first: from_chars alone would also take "inf", "nan" and hex.
    std::size_t i = begin;
    std::size_t digits = 0;
    while (i < end && IsDigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    // The count covers both sides of the point, so "5." and ".5" pass while "." and a lone sign do
    // not.
    if (digits == 0)
        return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < end && IsDigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++exponentDigits;
        }
        // An exponent mark needs at least one digit after it: "1e5" and "1e-5" pass, "1e" and
        // "1e+" do not.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    std::string_view number = text.substr(begin, end - begin);
    float value = 0.0f;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is refused.
        double wide = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), wide);
        if (std::abs(wide) > 1.0)
            return std::nullopt;
        value = 0.0f;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseInt32(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        negative = text[begin] == u'-';
        ++begin;
    }
    if (begin == end)
        return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Checking after every digit keeps the 64-bit sum from overflowing on long input. The
        // bound is one above the largest positive value because the sign is not applied yet and
        // -2147483648 must get through.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Refuses 2147483648 without a minus, which the looser bound in the loop let pass.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace KelvaneSdk::InvariantNumber
