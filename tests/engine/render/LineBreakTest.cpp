/*
 * Checks where text may be split into lines, first as offsets reported by a breaker made for one
 * language, then as text wrapped to a pixel width. The wrapping tests split the result back into
 * lines and walk through the source text, comparing the place where each line ends with the
 * breaker's own offsets. Offsets and lengths here count UTF-8 bytes, not characters. A last
 * comparison without spaces shows that wrapping neither lost nor added text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineBreaker.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Utf8.h"

namespace Engine {
namespace {

// An offset is where the next piece starts, so a space stays with the word before it: "Load the
// truck, then drive." breaks at 5, 9, 16, 21 and 27. Text after the last break is not returned, so
// a matching result also proves that the last break is the end of the text.
std::vector<std::string> Pieces(const LineBreaker& breaker, const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (const LineBreaker::Break& b : breaker.Breaks(text)) {
        pieces.push_back(text.substr(from, b.Offset - from));
        from = b.Offset;
    }
    return pieces;
}

// Where each language lets a line end: Japanese between phrases (never inside 聞いて), Chinese
// between characters but not before closing punctuation, Thai between dictionary words,
// Hindi and Korean at spaces.
TEST(LineBreakerTest, LinesEndWhereEachLanguageAllows) {
    const struct {
        const char* Language;
        const char* Text;
        std::vector<std::string> Pieces;
    } cases[] = {
        {"ja",
         "トラックの音を聞いてください。",
         {"トラックの", "音を", "聞いて", "くだ", "さい。"}},
        {"zh", "这是一辆卡车。", {"这", "是", "一", "辆", "卡", "车。"}},
        {"th", "สวัสดีครับ ยินดีต้อนรับ", {"สวัสดี", "ครับ ", "ยินดี", "ต้อนรับ"}},
        {"hi", "यह एक ट्रक है।", {"यह ", "एक ", "ट्रक ", "है।"}},
        {"ko", "트럭을 운전하세요", {"트럭을 ", "운전하세요"}},
        {"en", "Load the truck, then drive.", {"Load ", "the ", "truck, ", "then ", "drive."}},
        {"fr", "Chargez vite\u00a0!", {"Chargez ", "vite\u00a0!"}},  // no break at the NBSP
    };
    for (const auto& c : cases) {
        const LineBreaker breaker(c.Language);
        EXPECT_EQ(Pieces(breaker, c.Text), c.Pieces) << c.Language;
    }
    const LineBreaker english("en");
    // The newline belongs to the line it ends, hence offset 4 for the hard break; the second break
    // is the end of the text and is not hard.
    const auto hard = english.Breaks("one\ntwo");
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_TRUE(hard[0].IsHard);
    EXPECT_EQ(hard[0].Offset, 4u);
    EXPECT_FALSE(hard[1].IsHard);
    EXPECT_TRUE(english.Breaks("").empty());
}

// Built on the first call and then shared, so the font list is read once for the tests that
// measure text.
std::shared_ptr<FontChain> Chain() {
    static auto chain = std::make_shared<FontChain>(
        FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json"));
    return chain;
}

// Drops the newlines; an empty text gives one empty line, and a newline at the end gives an empty
// last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        // Without another newline, end is npos and the count is huge; substr cuts it to the rest
        // of the text.
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos)
            return lines;
        from = end + 1;
    }
}

// Going byte by byte is enough, as no byte of a multi-byte UTF-8 character equals a space or
// newline.
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

// Wrapped in pixels with the shaped text: every line fits, nothing is lost, and lines end
// only where the language allows.
TEST(LineBreakerTest, WrappedLinesFitTheirWidthAndEndAtAllowedBreaks) {
    const TextRasterizer text(Chain());
    const struct {
        const char* Language;
        const char* Text;
        const char* NeverEndsWith;  // a line ending here would split a word
    } cases[] = {
        {"ja",
         "倉庫の前でトラックの音を聞いてください。荷物を積んだら、谷の向こうの町まで運びましょう。",
         "聞"},
        {"zh", "把货物装上卡车，然后沿着山路开到河边的码头，再坐渡船过河。", "，"},
        {"th", "ขับรถบรรทุกไปที่ฟาร์มแล้วขนสินค้ากลับมาที่โกดังก่อนพระอาทิตย์ตก", "ฟาร"},
        {"hi", "ट्रक को खेत तक ले जाओ और सामान को गोदाम में वापस लाओ, सूरज ढलने से पहले।", "ट्र"},
        {"fr", "Conduisez le camion jusqu'à la ferme et rapportez la marchandise à l'entrepôt.",
         "entre"},
    };
    for (const int width : {180, 320}) {
        for (const auto& c : cases) {
            const LineBreaker breaker(c.Language);
            const std::string wrapped = text.Wrap(c.Text, 24, width, breaker);
            const std::vector<std::string> lines = Lines(wrapped);
            EXPECT_GT(lines.size(), 1u) << c.Language << " " << width;
            std::vector<std::size_t> allowed;
            for (const auto& b : breaker.Breaks(c.Text))
                allowed.push_back(b.Offset);
            const std::string original = c.Text;
            std::size_t at = 0;
            for (const std::string& line : lines) {
                EXPECT_LE(text.MeasureLine(line, 24).Width, width) << c.Language << ": " << line;
                EXPECT_FALSE(line.ends_with(c.NeverEndsWith)) << c.Language << ": " << line;
                at = original.find(line, at);
                // Must stop here: adding a length to npos would wrap round and spoil the later
                // searches.
                ASSERT_NE(at, std::string::npos) << line;
                at += line.size();
                // Allowed offsets lie after the spaces, so a line ending at "Conduisez" (9) is
                // moved on to 10 before the lookup.
                while (at < original.size() && original[at] == ' ')
                    ++at;
                if (at < original.size()) {
                    EXPECT_NE(std::find(allowed.begin(), allowed.end(), at), allowed.end())
                        << c.Language << ": a line ends inside a word: " << line;
                }
            }
            // The search above can jump over missing text; this comparison would catch it.
            EXPECT_EQ(WithoutSpaces(wrapped), WithoutSpaces(c.Text)) << c.Language;
        }
    }
}

// A word wider than the line is cut between whole characters: a Thai vowel sign or a
// Devanagari virama never starts a line.
TEST(LineBreakerTest, AWordTooWideIsCutBetweenCharacters) {
    const TextRasterizer text(Chain());
    const struct {
        const char* Language;
        const char* Word;
    } cases[] = {
        {"en", "Unterseeboot-Kapitänsmütze"}, {"th", "ต้อนรับที่ปรึกษาน้ำใจ"}, {"hi", "प्रतिष्ठानोंद्वारा"}};
    for (const auto& c : cases) {
        const LineBreaker breaker(c.Language);
        const std::string wrapped = text.Wrap(c.Word, 24, 60, breaker);
        const std::vector<std::string> lines = Lines(wrapped);
        EXPECT_GT(lines.size(), 1u) << c.Language;
        const auto cuts = breaker.CharacterBreaks(c.Word);
        std::size_t at = 0;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty()) << c.Language;
            // The words hold no spaces, so the line lengths add up directly to the offset of each
            // cut.
            at += line.size();
            if (at < std::string(c.Word).size()) {
                EXPECT_NE(std::find(cuts.begin(), cuts.end(), at), cuts.end()) << c.Language;
            }
        }
        // Only newlines may have been added, so a hyphen put in at a cut would fail.
        EXPECT_EQ(WithoutSpaces(wrapped), c.Word);
    }
}

}  // namespace
}  // namespace Engine
