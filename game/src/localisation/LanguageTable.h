#pragma once

#include <string_view>

namespace Gravlen {

// The text tables: one per language, "Content_0" to "Content_17".
inline constexpr int ContentTableCount = 18;

// The table number of a system language (its English name, as the device reports it), or
// InValue when the language has no table of its own.
int GetContentIndex(std::string_view SystemLanguage, int InValue);

// The language tag of a table ("ja" for table 12), which decides where its lines break; ""
// for a number that is no table.
std::string_view ContentLanguageTag(int InTable);

}  // namespace Gravlen
