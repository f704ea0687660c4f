#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvina::Integrator {

// Length of UTF-8 text in UTF-16 code units (a malformed byte counts as one unit).
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of utf8 that holds at most limit UTF-16 code units and does not split
// a character, so a surrogate pair is kept whole or dropped whole.
std::string CutToUtf16Units(std::string_view utf8, std::size_t limit);

}  // namespace Orvina::Integrator
