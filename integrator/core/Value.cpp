/*
 * Builds, compares and prints a value that holds one of several kinds of data. Maps and lists of
 * maps sit behind shared pointers to const data, so copies of a value share them, yet they compare
 * by content. FormatInvariant picks the text form by the stored kind and calls itself for nested
 * maps, and FormatReal serves both floating-point kinds.
 */
#include "integrator/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace Orvina::Integrator {

// Absent text leaves the storage at its default, while empty text is stored as a string, so the
// two stay different values.
Value::Value(const NullableString& value) {
    if (value)
        _storage = *value;
}

Value::Value(ParameterMap map) : _storage(std::make_shared<const ParameterMap>(std::move(map))) {}

// Shares the caller's map without copying it. A null pointer is not stored, because comparison and
// formatting dereference the map unchecked.
Value::Value(std::shared_ptr<const ParameterMap> map) {
    if (map)
        _storage = std::move(map);
}

Value::Value(MapList maps) : _storage(std::make_shared<const MapList>(std::move(maps))) {}

bool operator==(const Value& a, const Value& b) {
    // Values of different kinds are unequal even if they print alike, such as a float 1 and a
    // double 1. The check also guarantees that std::get below finds the same kind.
    if (a._storage.index() != b._storage.index())
        return false;
    return std::visit(
        [&b](const auto& left) -> bool {
            using T = std::decay_t<decltype(left)>;
            const auto& right = std::get<T>(b._storage);
            if constexpr (std::is_same_v<T, std::shared_ptr<const ParameterMap>> ||
                          std::is_same_v<T, std::shared_ptr<const MapList>>) {
                return *left == *right;
            } else {
                // The kind's own equality applies: decimals 0.5 and 0.50 are equal, and a NaN
                // differs from itself.
                return left == right;
            }
        },
        a._storage);
}

namespace {

// Shortest round-trip digits, written fixed for exponents -4..14 and as "1E+15" beyond.
template <class Real>
std::string FormatReal(Real value) {
    // NaN, infinities and zero leave early, since the code below expects a mantissa and an
    // exponent with a nonzero first digit.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same Real, so a
    // float 0.1 stays 0.1 and shows no double noise.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits.push_back(text[i]);
    }
    std::string out;
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            // 0.00015 has digits "15" and exponent -4, so three zeros follow the point.
            out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            // 1500 has digits "15" and exponent 3; four places are needed, so two zeros are added.
            out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            // 123.45 has digits "12345" and exponent 2, so the point goes after the third digit.
            out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                  digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits: 0.000015 gives "1.5E-05", 1e100 gives "1E+100".
        if (magnitude < 10)
            out += "0";
        out += std::to_string(magnitude);
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string FormatInvariant(const Value& value, std::string_view noneText) {
    return std::visit(
        [noneText](const auto& item) -> std::string {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string(noneText);
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch, as does char below: std::to_string in the last branch
                // would print them as numbers, "1" for true and "65" for 'A'.
                return item ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FormatReal(item);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return item.ToString();
            } else if constexpr (std::is_same_v<T, std::string>) {
                return item;
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, item);
            } else if constexpr (std::is_same_v<T, AdType>) {
                return ToString(item);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParameterMap>>) {
                std::string out = "{";
                bool first = true;
                for (const auto& [key, entry] : *item) {
                    // noneText is passed down, so an empty entry inside a map prints like one at
                    // the top. Two entries come out as "{a=1, b=2}".
                    out += (first ? "" : ", ") + key + "=" + FormatInvariant(entry, noneText);
                    first = false;
                }
                return out + "}";
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const MapList>>) {
                std::string out = "[";
                // Wrapping the element in a Value sends it through the map branch, giving "[{a=1},
                // {a=2}]".
                for (std::size_t i = 0; i < item->size(); ++i)
                    out += (i ? ", " : "") + FormatInvariant(Value((*item)[i]), noneText);
                return out + "]";
            } else {
                // Takes the remaining kinds; a newly added kind that std::to_string does not
                // accept fails to compile here until it gets a branch.
                return std::to_string(item);
            }
        },
        value.Get());
}

}  // namespace Orvina::Integrator
