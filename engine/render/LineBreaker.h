#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where a line of text may end, by the rules of its language: ICU's line breaking (words of
// Thai found by dictionary, Japanese kept in phrases), and Korean kept in whole words.
class LineBreaker {
public:
    // A place a line may end: the byte offset where the next line would start.
    struct Break {
        std::size_t Offset;
        bool IsHard;  // after a line feed: the line must end here
    };

    // A BCP 47 language tag ("ja", "th", "hi"); empty for the common rules.
    explicit LineBreaker(std::string language = {});
    ~LineBreaker();
    LineBreaker(LineBreaker&&) noexcept;
    LineBreaker& operator=(LineBreaker&&) noexcept;

    const std::string& Language() const { return _language; }
    // In increasing order; the last is the text's end. Empty for empty text.
    std::vector<Break> Breaks(std::string_view utf8) const;
    // Offsets between user-perceived characters, for a word too long for any line.
    std::vector<std::size_t> CharacterBreaks(std::string_view utf8) const;

private:
    struct Iterators;
    std::string _language;
    bool _keepWords = false;
    std::unique_ptr<Iterators> _iterators;
};

}  // namespace Engine
