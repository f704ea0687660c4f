/*
 * Breaks UTF-8 text into lines of a given number of columns. WrapText decodes to code points,
 * copies them one by one while tracking the line's width, and encodes the result again. Lines
 * break at the latest space or, where there is none, between characters, as text without spaces
 * needs.
 */
#include "game/src/localisation/TextWrap.h"

#include <vector>

#include "engine/render/Utf8.h"

namespace Gravlen {
namespace {

// Marks drawn on a neighbouring character: they take no column and must not be parted from it by a
// break.
bool IsMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||                 // combining diacritics
           c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||  // Thai vowel signs and tone marks
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) ||
           (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) ||
           (c >= 0x0962 && c <= 0x0963) || c == 0x093C || c == 0x200D || c == 0x200C;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60);
}

// Closing punctuation stays on the line before it.
bool NoBreakBefore(char32_t c) {
    return IsMark(c) || c == U'、' || c == U'。' || c == U'，' || c == U'！' || c == U'？' ||
           c == U'」' || c == U'）' || c == U'.' || c == U',' || c == U'!' || c == U'?' ||
           c == U':' || c == U';' || c == U')' || c == U'»' || c == 0x0E46 || c == 0x0E2F ||
           c == 0x0964;
}

int Columns(char32_t c) {
    return IsMark(c) ? 0 : IsWide(c) ? 2 : 1;
}

}  // namespace

std::string WrapText(std::string_view InText, int InColumns) {
    const std::vector<char32_t> text = Engine::DecodeUtf8(InText);
    std::vector<char32_t> out;
    out.reserve(text.size() + 8);
    std::size_t lineStart = 0;  // index in out
    std::size_t lastSpace = 0;  // index in out of the latest space on this line, 0: none
    bool hasSpace = false;
    int width = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            out.push_back(c);
            lineStart = out.size();
            hasSpace = false;
            width = 0;
            continue;
        }
        // Spaces and closing punctuation may run past the limit instead of starting a line. A
        // limit of 0 or less turns wrapping off, and only the text's own line breaks remain.
        if (width + Columns(c) > InColumns && InColumns > 0 && !NoBreakBefore(c) && c != U' ') {
            if (hasSpace) {
                // The space itself becomes the break, and what followed it is measured again as
                // the new line. With 5 columns, "ab cde" overflows at "e": the space turns into a
                // break, "cd" counts 2, and "e" makes it 3.
                out[lastSpace] = U'\n';
                lineStart = lastSpace + 1;
                width = 0;
                for (std::size_t i = lineStart; i < out.size(); ++i)
                    width += Columns(out[i]);
            } else if (out.size() > lineStart) {
                // Only reached when the line already holds something, so a wide character in a
                // one-column limit does not produce an empty line.
                out.push_back(U'\n');
                lineStart = out.size();
                width = 0;
            }
            hasSpace = false;
        }
        if (c == U' ') {
            lastSpace = out.size();
            hasSpace = true;
        }
        out.push_back(c);
        width += Columns(c);
    }
    std::string result;
    for (char32_t c : out)
        Engine::AppendUtf8(result, c);
    return result;
}

}  // namespace Gravlen
