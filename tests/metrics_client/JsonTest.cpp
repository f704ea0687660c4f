/*
 * Checks which texts the JSON reader accepts and the token positions it reports. ParseObject
 * builds no tree: it maps the outer object's keys to a type and a start and end counted in UTF-16
 * code units, so the tests convert their UTF-8 text first and cut spans from the converted string.
 * Hand-written cases fix the limits. Generated and mutated documents are then compared with
 * nlohmann-json, and where only this reader accepts a text, its known leniencies are undone before
 * the two are compared.
 */
#include "metrics_client/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "metrics_client/Utf16.h"

namespace KelvaneSdk {
namespace {

std::u16string U16(std::string_view text) {
    return Utf16::FromUtf8(text);
}

// Gives the index of the outer object, or nothing if the text is refused. Tokens hold positions
// and not text, so a caller that wants a span has to convert the same text again and cut it there.
std::optional<JsonTokenMap> Parse(std::string_view text) {
    return Json::ParseObject(U16(text));
}

struct AcceptCase {
    const char* Text;
    bool Accepted;
};

// The reader allows a comma before a closing bracket and any text after the outer object. It
// judges bare values by their characters and not as words: true1, -- and deadbeef pass, while the
// x in truex and the N in NaN are refused.
TEST(JsonReader, AcceptsAndRejectsObjects) {
    // In strings, raw control characters are refused, U+007F and U+0085 included, but their
    // escaped forms are fine. An escaped high surrogate needs an escaped low one right after it,
    // whereas a low one may stand alone.
    const AcceptCase cases[] = {
        {"", false},
        {"   \t\n", false},
        {"{}", true},
        {"  {}", true},
        {"\xC2\xA0{ }", true},  // no-break space is white space
        {"{\"a\":1,}", true},
        {"{\"a\":1} trailing", true},
        {"{\"a\":1}{\"b\":2}", true},
        {"{\"a\":1 \"b\":2}", false},
        {"{,}", false},
        {"{\"a\" 1}", false},
        {"{\"a\":}", false},
        {"{\"a\":1", false},
        {"{\"a\":1,", false},
        {"{\"a\"", false},
        {"{\"a", false},
        {"{", false},
        {"[1]", false},
        {"{a:1}", false},
        {"{\"a\":[1,2,]}", true},
        {"{\"a\":[]}", true},
        {"{\"a\":[,1]}", false},
        {"{\"a\":[1 2]}", false},
        {"{\"a\":[1,2}", false},
        {"{\"a\":{\"b\":1,}}", true},
        {"{\"a\":{\"b\" 1}}", false},
        {"{\"a\":truex}", false},
        {"{\"a\":true1}", true},
        {"{\"a\":--}", true},
        {"{\"a\":deadbeef}", true},
        {"{\"a\":NaN}", false},
        {"{\"a\":x}", false},
        {"{\"a\":\"tab\there\"}", false},
        {"{\"a\":\"line\nbreak\"}", false},
        {"{\"a\":\"del\x7F\"}", false},
        {"{\"a\":\"c1\xC2\x85\"}", false},
        {"{\"a\":\"tab\\there\\n\\u007f\"}", true},
        {"{\"a\":\"\\ud83d\\ude00\"}", true},
        {"{\"a\":\"\\ud83d\"}", false},
        {"{\"a\":\"\\ud83d\\u0041\"}", false},
        {"{\"a\":\"\\ud83dx\"}", false},
        {"{\"a\":\"\\ude00\"}", true},
        {"{\"a\":\"\\U0041\"}", false},
        {"{\"a\":\"\\x41\"}", false},
        {"{\"a\":\"\\u00g1\"}", false},
        {"{\"a\":\"\\uD83D\\uDE00\"}", true},
        {"{\"a\":\"\\", false},
        {"{\"a\":\"\\u12", false},
        {"{\"a\":\"unterminated}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.Text).has_value(), c.Accepted) << c.Text;
}

TEST(JsonReader, RecordsOuterKeysWithSpans) {
    const std::string text = "{\"a\":1,\"s\":\"x\\\"y\",\"o\":{\"b\":1},\"l\":[1,2,],\"t\":true1,}";
    auto tokens = Parse(text);
    ASSERT_TRUE(tokens);
    const std::u16string u = U16(text);
    // End lies one past the last code unit, so the length is simply End - Start.
    auto span = [&](const JsonToken& t) {
        return Utf16::ToUtf8(u.substr(t.Start, t.End - t.Start));
    };
    ASSERT_EQ(tokens->size(), 5u);
    EXPECT_EQ(tokens->at("a").Type, JsonTokenType::TerminalValue);
    EXPECT_EQ(span(tokens->at("a")), "1");
    EXPECT_EQ(tokens->at("s").Type, JsonTokenType::QuotedStringValue);
    // A string's span keeps its quotes and escapes; ParseQuotedString is what resolves them.
    EXPECT_EQ(span(tokens->at("s")), "\"x\\\"y\"");
    EXPECT_EQ(tokens->at("o").Type, JsonTokenType::ObjectValue);
    EXPECT_EQ(span(tokens->at("o")), "{\"b\":1}");
    EXPECT_EQ(tokens->at("l").Type, JsonTokenType::ArrayValue);
    EXPECT_EQ(span(tokens->at("l")), "[1,2,]");
    EXPECT_EQ(span(tokens->at("t")), "true1");
    // The key b belongs to the nested object. Only outer keys are indexed, so nested content has
    // to be parsed from its own span.
    EXPECT_FALSE(tokens->contains("b"));
}

TEST(JsonReader, LaterDuplicateKeyWinsAndKeyEscapesAreResolved) {
    auto tokens = Parse("{\"a\":1,\"a\":2,\"a\\u0062\":3}");
    ASSERT_TRUE(tokens);
    ASSERT_EQ(tokens->size(), 2u);
    // The second a has its value at index 11, after {"a":1, (7 units) and "a": (4 units).
    EXPECT_EQ(tokens->at("a"), JsonToken(JsonTokenType::TerminalValue, 11, 12));
    EXPECT_TRUE(tokens->contains("ab"));
}

TEST(JsonReader, PositionsCountUtf16CodeUnits) {
    // U+1F600 is two code units, é one.
    auto tokens = Parse("{\"k\":\"\xF0\x9F\x98\x80\xC3\xA9\",\"n\":7}");
    ASSERT_TRUE(tokens);
    // The opening quote is at 5, the emoji at 6 and 7, é at 8 and the closing quote at 9, so the
    // token ends at 10. Counted in UTF-8 bytes it would end at 13.
    EXPECT_EQ(tokens->at("k"), JsonToken(JsonTokenType::QuotedStringValue, 5, 10));
    EXPECT_EQ(tokens->at("n"), JsonToken(JsonTokenType::TerminalValue, 15, 16));
}

TEST(JsonReader, ObjectEndsJustPastItsClosingBrace) {
    const std::u16string text = u"  {\"a\":{}} rest";
    std::int32_t pos = 0;
    // With null for both outputs the call only checks the text and moves the position.
    EXPECT_TRUE(Json::ParseObject(text, pos, nullptr, nullptr));
    // Two spaces and the eight units of {"a":{}} make 10; the text after that is not looked at.
    EXPECT_EQ(pos, 10);
}

struct StringCase {
    std::u16string Text;
    std::optional<std::u16string> Content;  // none: fails
};

TEST(JsonReader, UnescapesQuotedStrings) {
    // UTF-16 input allows unpaired surrogates, which are built from char16_t values because a
    // literal may not name them. Written raw, a lone high surrogate is kept; written as an escape,
    // it fails.
    const StringCase cases[] = {
        {u"\"plain\"", u"plain"},
        {u"\"\\\"\\/\\\\\\b\\f\\n\\r\\t\"", u"\"/\\\b\f\n\r\t"},
        {u"\"\\u00e9\"", u"\u00e9"},
        {u"\"\\ud83d\\ude00\"", u"\U0001F600"},
        {u"\"\\ude00\"", std::u16string(1, char16_t(0xDE00))},
        {std::u16string(u"\"") + char16_t(0xD800) + u"\"", std::u16string(1, char16_t(0xD800))},
        {u"\"\\ud83d\"", std::nullopt},
        {u"\"\\N\"", std::nullopt},
        {u"\"a\u0001\"", std::nullopt},
        {u"\"a\u009f\"", std::nullopt},
        {u"\"open", std::nullopt},
        {u"plain", std::nullopt},
    };
    for (const auto& c : cases) {
        std::u16string sb;
        std::int32_t pos = 0;
        const bool ok = Json::ParseQuotedString(c.Text, pos, &sb);
        EXPECT_EQ(ok, c.Content.has_value()) << Utf16::ToUtf8(c.Text);
        if (ok && c.Content) {
            EXPECT_EQ(sb, *c.Content) << Utf16::ToUtf8(c.Text);
            // On success the position ends just past the closing quote, here the end of the text.
            EXPECT_EQ(pos, static_cast<std::int32_t>(c.Text.size()));
        }
    }
}

TEST(JsonReader, FailedValueLeavesZeroToken) {
    std::int32_t pos = 0;
    // Starts out non-zero, so the test can tell that a failure overwrites the token.
    JsonToken token(JsonTokenType::TerminalValue, 3, 4);
    EXPECT_FALSE(Json::ParseAnyValue(u"[1,", pos, token));
    EXPECT_EQ(token, JsonToken());
}

TEST(JsonReader, ArrayListsElementTokens) {
    std::vector<JsonToken> tokens;
    std::int32_t pos = 0;
    ASSERT_TRUE(Json::ParseArray(u"[1, \"x\", [2], {},]", pos, &tokens));
    // The comma before the closing bracket adds no fifth token, and [2] counts as one token whose
    // own element is not listed.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0], JsonToken(JsonTokenType::TerminalValue, 1, 2));
    // The array's first comma is at 2 and the space at 3, so the string starts at 4: white space
    // is not part of a span.
    EXPECT_EQ(tokens[1], JsonToken(JsonTokenType::QuotedStringValue, 4, 7));
    EXPECT_EQ(tokens[2], JsonToken(JsonTokenType::ArrayValue, 9, 12));
    EXPECT_EQ(tokens[3], JsonToken(JsonTokenType::ObjectValue, 14, 16));
}

// The unclosed brackets would be refused in any case. What matters is that the call returns
// instead of using up the stack, while an ordinary depth of 100 still parses.
TEST(JsonReader, DeepNestingFailsInsteadOfOverflowing) {
    std::string deep = "{\"a\":";
    for (int i = 0; i < 100000; ++i)
        deep += '[';
    EXPECT_FALSE(Parse(deep));
    std::string fine = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(Parse(fine));
}

// ---- Differential test against nlohmann-json ------------------------------------------

class DocumentGenerator {
public:
    // Every choice draws from this one engine, so a seed fixes the whole series of documents, and
    // an extra draw anywhere changes all that follow.
    explicit DocumentGenerator(unsigned seed) : _random(seed) {}

    nlohmann::json Value(int depth) {
        // Cases 5 and 6 are containers and come up only down to depth 3, so values at depth 4 are
        // scalars and the recursion ends.
        switch (Pick(depth > 3 ? 5 : 7)) {
            case 0:
                return nullptr;
            case 1:
                return Pick(2) == 0;
            case 2:
                return static_cast<std::int64_t>(_random()) - (1LL << 31);
            case 3:
                // Scales the draw by a power of two from 2^-30 to 2^9, giving whole numbers as
                // well as small fractions.
                return std::ldexp(static_cast<double>(_random()), Pick(40) - 30);
            case 4:
                return Text();
            case 5: {
                nlohmann::json array = nlohmann::json::array();
                for (int i = Pick(4); i > 0; --i)
                    array.push_back(Value(depth + 1));
                return array;
            }
            default:
                return Object(depth + 1);
        }
    }

    // Members are generated at the depth passed in; Value adds one before it calls this. Equal
    // keys replace each other, so the dumped text has no duplicates.
    nlohmann::json Object(int depth) {
        nlohmann::json object = nlohmann::json::object();
        for (int i = Pick(6); i > 0; --i)
            object[Text()] = Value(depth);
        return object;
    }

    // Joins up to four pieces, several of which must be escaped in JSON. None is U+007F or a
    // control character from U+0080 to U+009F: nlohmann leaves those raw in a string, and this
    // reader would refuse them there.
    std::string Text() {
        static const char* const pieces[] = {"a",
                                             "b",
                                             "key",
                                             " ",
                                             "\"",
                                             "\\",
                                             "/",
                                             "\n",
                                             "\t",
                                             "\x01",
                                             "\x1F",
                                             "\xC3\xA9",
                                             "\xF0\x9F\x98\x80",
                                             "\xE2\x80\xA8",
                                             "0",
                                             "\xE3\x81\x82"};
        std::string text;
        for (int i = Pick(5); i > 0; --i)
            text += pieces[Pick(std::size(pieces))];
        return text;
    }

    int Pick(std::size_t n) { return static_cast<int>(_random() % n); }

private:
    std::mt19937 _random;
};

// Compares our index with nlohmann's tree for an object nlohmann accepted.
void ExpectSameTopLevel(const std::string& text, const nlohmann::json& tree) {
    auto tokens = Parse(text);
    ASSERT_TRUE(tokens) << text;
    // Equal sizes, together with the lookup of each key below, show that the two key sets are the
    // same.
    ASSERT_EQ(tokens->size(), tree.size()) << text;
    const std::u16string u = U16(text);
    for (const auto& [key, value] : tree.items()) {
        ASSERT_TRUE(tokens->contains(key)) << key << " in " << text;
        const JsonToken token = tokens->at(key);
        if (value.is_string()) {
            ASSERT_EQ(token.Type, JsonTokenType::QuotedStringValue) << text;
            std::u16string sb;
            // Starts at the opening quote, where the token's span begins. Strings are compared by
            // their resolved content, so the way they were escaped does not matter.
            std::int32_t pos = token.Start;
            ASSERT_TRUE(Json::ParseQuotedString(u, pos, &sb));
            EXPECT_EQ(Utf16::ToUtf8(sb), value.get<std::string>()) << text;
            continue;
        }
        const JsonTokenType expected = value.is_object()  ? JsonTokenType::ObjectValue
                                       : value.is_array() ? JsonTokenType::ArrayValue
                                                          : JsonTokenType::TerminalValue;
        ASSERT_EQ(token.Type, expected) << key << " in " << text;
        const std::string span = Utf16::ToUtf8(u.substr(token.Start, token.End - token.Start));
        // Parsing the span again checks its bounds and, for objects and arrays, the nested content
        // that the index does not describe.
        EXPECT_EQ(nlohmann::json::parse(span), value) << span;
    }
}

// Undoes the reader's leniencies: text after the object, commas before a closing bracket,
// bare values that are no JSON literal or number, and white space JSON does not allow.
std::string WithoutLeniencies(const std::string& text) {
    // Example: {"a":true1,} x becomes {"a":0}. The tail is cut off, true1 is replaced and the
    // comma before the brace is dropped. Text that the reader refuses gives an empty string.
    const std::u16string u = U16(text);
    std::int32_t end = 0;
    if (!Json::ParseObject(u, end, nullptr, nullptr))
        return {};
    const std::u16string object = u.substr(0, end);
    std::u16string out;
    std::size_t i = 0;
    while (i < object.size()) {
        const char16_t c = object[i];
        // Strings are copied whole before anything else is looked at, so commas, brackets and
        // spaces inside them stay as they are.
        if (c == u'"') {
            std::int32_t pos = static_cast<std::int32_t>(i);
            // The result needs no check, since this string was already accepted as part of the
            // object; the call serves to move pos past the closing quote.
            Json::ParseQuotedString(object, pos, nullptr);
            out += object.substr(i, pos - i);
            i = pos;
        } else if (Json::IsTerminalCharacter(c)) {
            std::size_t j = i;
            while (j < object.size() && Json::IsTerminalCharacter(object[j]))
                ++j;
            const std::string run = Utf16::ToUtf8(object.substr(i, j - i));
            // A run that nlohmann takes as a literal or number is kept. Any other becomes 0, which
            // is valid wherever a value may stand.
            out += nlohmann::json::accept(run) ? U16(run) : u"0";
            i = j;
        } else if (c == u',') {
            // Looks past white space for a closing bracket, and drops the comma only if one
            // follows. Outside strings, an accepted object has no characters above 0x7F or below
            // 0x20 other than white space, so the broad test is enough.
            std::size_t j = i + 1;
            while (j < object.size() && (object[j] == u' ' || object[j] > 0x7F || object[j] < 0x20))
                ++j;
            if (j >= object.size() || (object[j] != u'}' && object[j] != u']'))
                out += c;
            ++i;
        } else if (c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u':') {
            out += c;
            ++i;
        } else {
            // Each unit of white space becomes one plain space, so a no-break space no longer
            // stops a strict parser.
            out += u' ';  // any white space of ours
            ++i;
        }
    }
    return Utf16::ToUtf8(out);
}

TEST(JsonReader, AgreesWithNlohmannOnGeneratedDocuments) {
    DocumentGenerator generator(20270101);
    for (int n = 0; n < 400; ++n) {
        const nlohmann::json tree = generator.Object(0);
        ExpectSameTopLevel(tree.dump(), tree);
        // The same data with line breaks and indentation, so every position shifts and white space
        // has to be skipped between tokens.
        ExpectSameTopLevel(tree.dump(2), tree);
    }
}

// Where nlohmann accepts an object, this reader must accept it with the same content. Where only
// this reader accepts, the text must be valid JSON once the leniencies are undone. Texts refused
// by both need no check.
TEST(JsonReader, AcceptsMutatedDocumentsOnlyAsNlohmannDoesOrThroughItsLeniencies) {
    DocumentGenerator generator(7);
    static const char* const alphabet[] = {
        "{", "}", "[", "]", ":", ",", "\"", " ", "\t", "\n", "\\", "u", "0", "1",       "9",
        "a", "e", "f", "n", "r", "t", "l",  "s", "+",  "-",  ".",  "x", "E", "\xC2\xA0"};
    for (int n = 0; n < 3000; ++n) {
        // An indent of -1 gives compact text and 1 gives one space per level, so edits land in
        // both layouts.
        std::string text = generator.Object(0).dump(n % 2 == 0 ? -1 : 1);
        for (int edits = 1 + generator.Pick(3); edits > 0; --edits) {
            // May equal the size: an insertion there appends, while erase and replace skip that
            // position. Positions count bytes, so an edit can fall inside a multi-byte character.
            const std::size_t at = generator.Pick(text.size() + 1);
            const std::string c = alphabet[generator.Pick(std::size(alphabet))];
            switch (generator.Pick(3)) {
                case 0:
                    text.insert(at, c);
                    break;
                case 1:
                    if (at < text.size())
                        text.erase(at, 1);
                    break;
                default:
                    if (at < text.size())
                        text.replace(at, 1, c);
                    break;
            }
        }
        // The last argument turns exceptions off; a text that fails to parse gives a discarded
        // value, tested below.
        nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
        const bool ours = Parse(text).has_value();
        if (!tree.is_discarded() && tree.is_object()) {
            ExpectSameTopLevel(text, tree);
        } else if (ours) {
            const std::string strict = WithoutLeniencies(text);
            EXPECT_TRUE(nlohmann::json::accept(strict)) << text << "\n -> " << strict;
        }
    }
}

}  // namespace
}  // namespace KelvaneSdk
