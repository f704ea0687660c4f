/*
 * Trims white space from UTF-8 text by decoding code points inwards from both ends. The result is
 * a view into the caller's text, so it is valid only as long as that text is.
 */
#include "metrics_client/TextClasses.h"

#include "metrics_client/Utf16.h"

namespace KelvaneSdk::TextClasses {

namespace {

// Start of the code point whose last byte is at end - 1.
std::size_t LastCodePointStart(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    // Steps back over continuation bytes (10xxxxxx), at most to four bytes, the longest UTF-8
    // sequence.
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

}  // namespace

std::string_view TrimUtf8(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(Utf16::DecodeUtf8(text, next)))
            break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = LastCodePointStart(text, end);
        std::size_t next = start;
        const char32_t cp = Utf16::DecodeUtf8(text, next);
        // The decoded code point must end exactly at end. For a space followed by a stray 0x80,
        // start lands on the space but next stops one byte short, so the bad byte is kept and
        // trimming ends.
        if (next != end || start < begin || !IsWhiteSpace(cp))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace KelvaneSdk::TextClasses
