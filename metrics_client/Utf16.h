#pragma once

#include <string>
#include <string_view>

namespace KelvaneSdk {

// Conversions between the UTF-8 text the rest of the program uses and the UTF-16 code
// units the JSON reader counts positions in.
namespace Utf16 {

// Malformed UTF-8 becomes U+FFFD, one per bad byte.
std::u16string FromUtf8(std::string_view text);
void AppendFromUtf8(std::u16string& out, std::string_view text);

// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
void AppendToUtf8(std::string& out, std::u16string_view text);

// Decodes one code point of UTF-8 at pos and moves pos past it; U+FFFD for a bad byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace Utf16
}  // namespace KelvaneSdk
