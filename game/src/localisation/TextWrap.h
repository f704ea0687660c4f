#pragma once

#include <string>
#include <string_view>

namespace Gravlen {

// Breaks a long text into lines of about InColumns columns for labels, which split lines
// only at '\n'. Breaks at spaces where the script has them; scripts written without spaces
// (Japanese, Thai) break between characters, never before a combining mark or vowel sign.
// Wide (CJK) characters count as two columns, marks as none.
std::string WrapText(std::string_view InText, int InColumns);

}  // namespace Gravlen
