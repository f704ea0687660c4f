/*
 * Measures and cuts UTF-8 text by its length in UTF-16 units. Both functions step through the text
 * with NextCharacter, so a prefix that CutToUtf16Units returns has a Utf16Length within the limit.
 */
#include "integrator/core/Utf16.h"

namespace Orvina::Integrator {

namespace {

// Bytes is at least 1, which keeps the callers' loops moving.
struct Character {
    std::size_t Bytes;
    std::size_t Units;
};

// The next character at text[i]: its byte length and its UTF-16 length.
Character NextCharacter(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    // Bytes that cannot lead a sequence, such as a stray continuation byte or 0xFF, keep length 1.
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        length = 2;
    // A sequence cut off by the end of the text counts byte by byte.
    if (i + length > text.size())
        return {1, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return {1, 1};
    }
    // Four-byte characters lie above U+FFFF and need a surrogate pair.
    return {length, length == 4 ? 2u : 1u};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Character next = NextCharacter(utf8, i);
        units += next.Units;
        i += next.Bytes;
    }
    return units;
}

std::string CutToUtf16Units(std::string_view utf8, std::size_t limit) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Character next = NextCharacter(utf8, i);
        // With limit 2, "a" followed by an emoji stops here at 1 + 2 units and yields "a".
        if (units + next.Units > limit)
            break;
        units += next.Units;
        i += next.Bytes;
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace Orvina::Integrator
