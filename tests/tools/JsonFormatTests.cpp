/*
 * Pins down the canonical JSON layout that Canonical produces and the input it refuses with a
 * FormatError. A table of input and expected texts drives one parameterised test for the layout,
 * and the plain tests after it cover the kept value, the refusals and the scope of the duplicate
 * key rule.
 */
#include "tools/jsonfmt/JsonFormat.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using JsonFormat::Canonical;
using JsonFormat::FormatError;

// One row of the layout table. Name becomes the end of the GoogleTest test name, so it must be
// unique in the suite and made of letters and digits.
struct LayoutCase {
    const char* Name;
    std::string Input;
    std::string Expected;
};

class JsonLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(JsonLayout, RewritesIntoTheCanonicalLayout) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(Canonical(c.Input), c.Expected);
    // Formatting the expected text again catches a layout that would shift on a second pass, such
    // as a line joined once and split the next time.
    EXPECT_EQ(Canonical(c.Expected), c.Expected) << "the layout is a fixed point";
}

// Joins count copies of text, counted in copies and not bytes: a two-byte letter repeated 86 times
// is 172 bytes. A count of zero gives an empty string.
std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// The numbers 1000 to 1039 joined by a comma and a space: 40 times 4 digits plus 39 times 2 makes
// 238 characters, far past the width of 100.
const std::string LongNumbers = [] {
    std::string numbers;
    for (int i = 0; i < 40; ++i)
        numbers += (i ? ", " : "") + std::to_string(1000 + i);
    return numbers;
}();

// The width cases turn on 100 columns, indent included. In FitsExactlyAtTheWidth, 14 columns
// before the sevens, 84 sevens and 2 closing characters make exactly 100; a comma would make 101,
// so the next case expands the same object. The Cyrillic line would measure 183 if bytes were
// counted. Change a key or an indent here and the repeat counts must change with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLayout,
    testing::Values(
        LayoutCase{"RootIsAlwaysExpanded", R"({"a":1})", "{\n  \"a\": 1\n}\n"},
        LayoutCase{"ScalarRoot", " 5 ", "5\n"},
        LayoutCase{"KeysKeepTheirOrderAndNumbersTheirText",
                   R"({"z": 8.0, "a": -0.31, "m": 1e-07, "i": 12})",
                   "{\n  \"z\": 8.0,\n  \"a\": -0.31,\n  \"m\": 1e-07,\n  \"i\": 12\n}\n"},
        LayoutCase{
            "SmallObjectsAndArraysOnOneLine",
            "{\"t\": {\n \"position\": [\n 0,\n -8\n ]\n}, \"s\": [\"a\",\"b\"], \"e\": {}}",
            "{\n  \"t\": {\"position\": [0, -8]},\n  \"s\": [\"a\", \"b\"],\n  \"e\": {}\n}\n"},
        LayoutCase{"NumberArraysStayOnOneLinePastTheWidth", "{\"n\": [" + LongNumbers + "]}",
                   "{\n  \"n\": [" + LongNumbers + "]\n}\n"},
        LayoutCase{
            "LongStringArraysGoOnePerLine",
            R"({"s": ["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccccccccccccc"]})",
            "{\n  \"s\": [\n    \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\",\n"
            "    \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\",\n"
            "    \"cccccccccccccccccccccccccccccc\"\n  ]\n}\n"},
        // {"k": ...} ends at column 100: it fits as the last entry, not before a comma.
        LayoutCase{"FitsExactlyAtTheWidth", "{\"x\": {\"k\": \"" + Repeat("7", 84) + "\"}}",
                   "{\n  \"x\": {\"k\": \"" + Repeat("7", 84) + "\"}\n}\n"},
        LayoutCase{"TheTrailingCommaCountsTowardTheWidth",
                   "{\"x\": {\"k\": \"" + Repeat("7", 84) + "\"}, \"y\": 1}",
                   "{\n  \"x\": {\n    \"k\": \"" + Repeat("7", 84) + "\"\n  },\n  \"y\": 1\n}\n"},
        LayoutCase{
            "NestedEntriesExpandOnlyWhereTheyDoNotFit",
            R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fields": {"Size": 5}}]}, {"name": "Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"}]})",
            "{\n  \"objects\": [\n"
            "    {\"name\": \"A\", \"components\": [{\"type\": \"Camera\", \"fields\": "
            "{\"Size\": 5}}]},\n"
            "    {\n      \"name\": "
            "\"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
            "bbbbbbbbbbbbb\"\n"
            "    }\n  ]\n}\n"},
        // Cyrillic takes two bytes a letter but one column: 86 letters end at column 97.
        LayoutCase{"WidthCountsLettersNotBytes", "{\"a\": [\"" + Repeat("\xD0\x96", 86) + "\"]}",
                   "{\n  \"a\": [\"" + Repeat("\xD0\x96", 86) + "\"]\n}\n"},
        LayoutCase{"EscapesAreKeptAsTheStringsTheyMean", R"({"s": "tab\there \"q\" \u0416"})",
                   "{\n  \"s\": \"tab\\there \\\"q\\\" \xD0\x96\"\n}\n"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.Name); });

TEST(JsonFormat, KeepsTheDocumentsValue) {
    const std::string text =
        R"({"objects": [{"name": "Wheel", "transform": {"position": [1.25, -0.5]},
        "components": [{"type": "Rigidbody2D", "fields": {"Mass": 0.1, "Big": 12345678901234,
        "Points": [[-1.75, -0.45], [1.75, 0.62]], "Flag": true, "None": null}}]}]})";
    // ordered_json compares the order of keys too. Numbers compare by value, so 8.0 turned into 8
    // would pass here; the layout cases guard the number text.
    EXPECT_EQ(nlohmann::ordered_json::parse(Canonical(text)), nlohmann::ordered_json::parse(text));
}

TEST(JsonFormat, RefusesWhatARewriteWouldLoseOrChange) {
    struct Bad {
        const char* Text;
        const char* Message;
    };
    // A parser that keeps one value per key would silently drop one of the two values of c. The
    // byte FF cannot occur in UTF-8, and an empty text holds no JSON value at all.
    for (const Bad& bad : {Bad{R"({"a": 1, "b": {"c": 2, "c": 3}})", "duplicate key \"c\""},
                           Bad{R"({"a": [1, 2})", "malformed JSON"},
                           Bad{"{\"a\": \"\xFF\"}", "malformed JSON"}, Bad{"", "malformed JSON"}}) {
        // Caught by hand because the message is checked as well as the type. Reaching ADD_FAILURE
        // means the text was accepted.
        try {
            Canonical(bad.Text);
            ADD_FAILURE() << "accepted " << bad.Text;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.Message), std::string::npos)
                << error.what();
        }
    }
}

TEST(JsonFormat, SameKeyInSiblingObjectsIsNoDuplicate) {
    // The key a occurs three times, each in a different object, so seen keys must be tracked per
    // object and not shared with a sibling or a parent.
    EXPECT_NO_THROW(Canonical(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])"));
}

}  // namespace
