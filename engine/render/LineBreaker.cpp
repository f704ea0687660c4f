/*
 * Finds line ends and character boundaries in UTF-8 text, as byte offsets, with ICU break
 * iterators. The constructor opens one iterator for lines and one for characters, and each query
 * points one of them at its text, walks it and detaches it again. The query methods are const yet
 * move these shared iterators, so calls on one LineBreaker must not overlap. If an iterator could
 * not be opened, its query still answers with the end of the text.
 */
#include "engine/render/LineBreaker.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/Log.h"

namespace Engine {

namespace {

struct BreakIteratorClose {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorClose>;

struct TextClose {
    void operator()(UText* text) const { utext_close(text); }
};
using TextPtr = std::unique_ptr<UText, TextClose>;

BreakIteratorPtr Open(UBreakIteratorType type, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    BreakIteratorPtr it(ubrk_open(type, locale.c_str(), nullptr, 0, &status));
    // ICU's warnings, such as falling back to default rules for a locale, do not count as failures
    // here.
    if (U_FAILURE(status)) {
        Platform::Log::Error(std::string("[Text] no line breaking for \"") + locale +
                             "\": " + u_errorName(status));
        return nullptr;
    }
    return it;
}

// Every boundary after the start, by the iterator's rules.
template <typename Visit>
void EachBoundary(UBreakIterator* it, std::string_view utf8, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    // The UText reads the caller's bytes in place, and its positions are byte offsets, not UTF-16
    // units.
    TextPtr text(utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status));
    if (U_FAILURE(status))
        return;
    ubrk_setUText(it, text.get(), &status);
    if (U_FAILURE(status))
        return;
    // ubrk_next moves on before it reports, so offset 0 is never visited; Breaks relies on this
    // when it reads the byte before a break.
    for (int32_t at = ubrk_next(it); at != UBRK_DONE; at = ubrk_next(it))
        visit(static_cast<std::size_t>(at), ubrk_getRuleStatus(it));
    // The iterator must not outlive the text it points into.
    ubrk_setText(it, nullptr, 0, &status);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

struct LineBreaker::Iterators {
    BreakIteratorPtr Line;
    BreakIteratorPtr Character;
};

// The language matches whole or up to a hyphen, so a longer code that merely begins with the same
// letters is not caught. An empty language opens the "en" rules while Language() stays empty.
LineBreaker::LineBreaker(std::string language)
    : _language(std::move(language)), _iterators(std::make_unique<Iterators>()) {
    std::string locale = _language.empty() ? std::string("en") : _language;
    // Japanese breaks between phrases, never inside a word.
    if (locale == "ja" || locale.rfind("ja-", 0) == 0)
        locale = "ja@lw=phrase";
    // Korean lines end between words, as Korean is set.
    _keepWords = locale == "ko" || locale.rfind("ko-", 0) == 0;
    _iterators->Line = Open(UBRK_LINE, locale);
    _iterators->Character = Open(UBRK_CHARACTER, locale);
}

// Defaulted here, where Iterators is a complete type, as unique_ptr needs to delete it.
LineBreaker::~LineBreaker() = default;
LineBreaker::LineBreaker(LineBreaker&&) noexcept = default;
LineBreaker& LineBreaker::operator=(LineBreaker&&) noexcept = default;

std::vector<LineBreaker::Break> LineBreaker::Breaks(std::string_view utf8) const {
    std::vector<Break> breaks;
    if (utf8.empty())
        return breaks;
    if (!_iterators->Line) {
        breaks.push_back({utf8.size(), false});
        return breaks;
    }
    EachBoundary(_iterators->Line.get(), utf8, [&](std::size_t at, int32_t rule) {
        const bool hard = rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT;
        // Two Korean syllables, a space and a third take 3 + 3 + 1 + 3 = 10 bytes. Of ICU's breaks
        // at 3, 7 and 10, the one at 3 is dropped because no space precedes it.
        if (_keepWords && !hard && at < utf8.size() && !IsSpace(utf8[at - 1]))
            return;
        // A line feed that ends the text gives a soft break: "a\n" yields offset 2 with IsHard
        // false.
        breaks.push_back({at, hard && at < utf8.size()});
    });
    if (breaks.empty() || breaks.back().Offset != utf8.size())
        breaks.push_back({utf8.size(), false});
    return breaks;
}

std::vector<std::size_t> LineBreaker::CharacterBreaks(std::string_view utf8) const {
    std::vector<std::size_t> breaks;
    if (_iterators->Character)
        EachBoundary(_iterators->Character.get(), utf8,
                     [&](std::size_t at, int32_t) { breaks.push_back(at); });
    // Unlike Breaks, empty text yields one offset here, 0.
    if (breaks.empty() || breaks.back() != utf8.size())
        breaks.push_back(utf8.size());
    return breaks;
}

}  // namespace Engine
