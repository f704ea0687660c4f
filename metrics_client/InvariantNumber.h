#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KelvaneSdk {

// The culture-independent number text of the JSON writer and the metric text form.
namespace InvariantNumber {

std::string FormatInteger(std::int64_t value);
// %.7G: 7 significant digits, positional for decimal exponents -4..6, else 1.5E+07 form.
// Zero (either sign) is "0".
std::string FormatFloat(float value);
// %.15G: 15 significant digits, positional for decimal exponents -4..14.
std::string FormatDouble(double value);
void AppendFloat(std::string& out, float value);

// A decimal float: optional white space around, optional sign, digits with an optional
// point, an optional exponent. None for anything else and for values that overflow a float.
std::optional<float> ParseFloat(std::string_view text);
// Optional white space around, optional sign, decimal digits; none outside 32 bits.
std::optional<std::int32_t> ParseInt32(std::u16string_view text);

}  // namespace InvariantNumber
}  // namespace KelvaneSdk
