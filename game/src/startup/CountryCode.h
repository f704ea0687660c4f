#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Gravlen {

// The "country" member of a country lookup reply; empty when it is missing or null.
// Throws std::runtime_error when the body is not a JSON object or "country" is no text.
std::string ReadLookupCountry(std::string_view InBody);

// The code upper-cased with ASCII rules when it is exactly two ASCII letters; none for
// anything else, which is not a country code worth keeping.
std::optional<std::string> NormalizeCountryCode(std::string_view InCountry);

}  // namespace Gravlen
