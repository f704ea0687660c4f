/*
 * Converts text between UTF-8 and UTF-16, replacing malformed input instead of failing. DecodeUtf8
 * is the strict single-step decoder; AppendFromUtf8 loops over it and splits large code points
 * into surrogate pairs. AppendToUtf8 goes the other way, joining pairs before AppendCodePoint
 * encodes them. The Append functions keep what the output string already holds, and FromUtf8 and
 * ToUtf8 are wrappers that start from an empty one.
 */
#include "metrics_client/Utf16.h"

namespace KelvaneSdk::Utf16 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Picks the shortest form, one to four bytes, by the size of cp. It does not test for surrogates,
// so AppendToUtf8 replaces lone ones before calling.
void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    // The caller must ensure pos < text.size(); there is no check here.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so neither is accepted as a lead. A continuation byte in this place is refused
    // too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return Replacement;
    }
    // A sequence cut off by the end of the text consumes one byte only. The bytes left over are
    // then decoded on their own: a final E2 82 gives two replacements.
    if (pos + length > text.size()) {
        ++pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            ++pos;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte & 0x3F);
    }
    // The lead byte alone doesn't exclude these cases: E0 80 80 decodes to 0, below its minimum of
    // 0x800, and ED A0 80 decodes to the surrogate U+D800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += length;
    return cp;
}

void AppendFromUtf8(std::u16string& out, std::string_view text) {
    // Never more code units than bytes: write into the room, then trim.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    // This pointer stays valid because the string is not resized again until the loop is over.
    char16_t* write = out.data() + start;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            *write++ = byte;
            ++pos;
            continue;
        }
        const char32_t cp = DecodeUtf8(text, pos);
        // Larger values take two units: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
        // 0xD83D and lower ten bits 0x200 give 0xDE00.
        if (cp < 0x10000) {
            *write++ = static_cast<char16_t>(cp);
        } else {
            *write++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    AppendFromUtf8(out, text);
    return out;
}

void AppendToUtf8(std::string& out, std::u16string_view text) {
    // A lower bound, as a code unit yields at least one byte; non-ASCII text may still make the
    // string grow.
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                   text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t cp =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendCodePoint(out, cp);
            // The low half was used up in the pair; without this step it would be read again as a
            // lone surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendCodePoint(out, Replacement);
        } else {
            AppendCodePoint(out, unit);
        }
    }
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendToUtf8(out, text);
    return out;
}

}  // namespace KelvaneSdk::Utf16
