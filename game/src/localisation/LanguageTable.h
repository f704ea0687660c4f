#pragma once

#include <string_view>

namespace Gravlen {

// The text tables: one per language, "Content_0" to "Content_17".
inline constexpr int ContentTableCount = 18;

// The table number of a system language (its English name, as the device reports it), or
// InValue when the language has no table of its own.
int GetContentIndex(std::string_view SystemLanguage, int InValue);

}  // namespace Gravlen
