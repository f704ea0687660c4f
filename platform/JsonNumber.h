#pragma once

// Numbers read from data files, range-checked before they are converted.
//
//   int price = Platform::CheckedNumber<int>(item["Price"]);          // throws NumberError
//   if (auto n = Platform::TryCheckedNumber<std::uint32_t>(raw)) ...  // nullopt instead
//
// An integral T takes a whole number inside its range: 7, -3, 2.0 or 1e3, not 1.5 or 1e308.
// A floating T takes any finite number inside its range (1e308 is no float). Converting a
// number outside the target's range is undefined behaviour, so every reader of outside numbers
// goes through here. NumberError::what() says why ("expected a whole number", "1e+308 is
// outside -2147483648..2147483647"); the caller adds the file and the JSON path.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform {

class NumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonNumberDetail {

template <class T>
std::string RangeText() {
    if constexpr (std::integral<T>)
        return std::to_string(std::numeric_limits<T>::lowest()) + ".." +
               std::to_string(std::numeric_limits<T>::max());
    else
        return nlohmann::json(std::numeric_limits<T>::lowest()).dump() + ".." +
               nlohmann::json(std::numeric_limits<T>::max()).dump();
}

// The value, or nullopt with the reason in problem.
template <class T>
std::optional<T> Convert(const nlohmann::json& value, std::string& problem) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!value.is_number()) {
        problem = std::integral<T> ? "expected a whole number" : "expected a number";
        return std::nullopt;
    }
    bool inRange = false;
    if constexpr (std::integral<T>) {
        if (value.is_number_unsigned()) {
            inRange = std::in_range<T>(value.get<std::uint64_t>());
        } else if (value.is_number_integer()) {
            inRange = std::in_range<T>(value.get<std::int64_t>());
        } else {
            const double d = value.get<double>();
            if (!std::isfinite(d)) {
                problem = "a number too large for any type";
                return std::nullopt;
            }
            if (d != std::trunc(d)) {
                problem = "expected a whole number";
                return std::nullopt;
            }
            // Both bounds are powers of two (or zero), exact as doubles.
            const double low = static_cast<double>(std::numeric_limits<T>::lowest());
            const double aboveHigh = std::ldexp(1.0, std::numeric_limits<T>::digits);
            inRange = d >= low && d < aboveHigh;
            if (inRange)
                return static_cast<T>(d);
        }
        if (inRange)
            return value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                              : static_cast<T>(value.get<std::int64_t>());
    } else {
        const double d = value.get<double>();
        if (!std::isfinite(d)) {
            problem = "a number too large for any type";
            return std::nullopt;
        }
        inRange = std::fabs(d) <= std::numeric_limits<T>::max();
        if (inRange)
            return static_cast<T>(d);
    }
    problem = value.dump() + " is outside " + RangeText<T>();
    return std::nullopt;
}

}  // namespace JsonNumberDetail

template <class T>
std::optional<T> TryCheckedNumber(const nlohmann::json& value) {
    std::string problem;
    return JsonNumberDetail::Convert<T>(value, problem);
}

template <class T>
T CheckedNumber(const nlohmann::json& value) {
    std::string problem;
    if (auto result = JsonNumberDetail::Convert<T>(value, problem))
        return *result;
    throw NumberError(problem);
}

}  // namespace Platform
