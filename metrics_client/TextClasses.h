#pragma once

#include <string>
#include <string_view>

namespace KelvaneSdk {

// Character classes shared by the JSON reader and the metric text reader.
namespace TextClasses {

// The Unicode white-space characters (separator categories plus U+0009..U+000D, U+0085).
constexpr bool IsWhiteSpace(char32_t c) {
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// U+0000..U+001F and U+007F..U+009F.
constexpr bool IsControl(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

// Removes white space (by the class above) from both ends of UTF-8 text.
std::string_view TrimUtf8(std::string_view text);

}  // namespace TextClasses
}  // namespace KelvaneSdk
