#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KelvaneSdk {

enum class JsonTokenType : std::int32_t {
    Key = 0,  // never given to a value; what a failed value parse leaves
    ObjectValue = 1,
    ArrayValue = 2,
    QuotedStringValue = 3,
    TerminalValue = 4,
};

// Where one value lies in the text: [Start, End) in UTF-16 code units, brackets and
// quotation marks included.
struct JsonToken {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    JsonTokenType Type = JsonTokenType::Key;

    JsonToken() = default;
    JsonToken(JsonTokenType type, std::int32_t start, std::int32_t end)
        : Start(start), End(end), Type(type) {}
    bool operator==(const JsonToken&) const = default;
};

// Outer keys (unescaped, as UTF-8) to the spans of their values; a later duplicate wins.
using JsonTokenMap = std::unordered_map<std::string, JsonToken>;

enum class JsonStringParsingState { Default = 0, Escaped = 1, UEscaped = 2 };

enum class JsonObjectParserState {
    WsThenObjectStart = 0,
    WsThenKeyOrEnd = 1,
    WsThenColon = 2,
    WsThenValue = 3,
    WsThenCommaOrObjectEnd = 4,
};

enum class JsonArrayParserState {
    WsThenArrayStart = 0,
    WsThenValueOrEnd = 1,
    WsThenCommaOrArrayEnd = 2,
    WsThenCommaOrObjectEnd = 3,  // declared for symmetry, never entered
};

// A validating reader of one JSON object that indexes only its outer keys. It builds no
// tree: values are read later from their spans. Lenient where the configuration service
// is (trailing commas, bare values of any shape, text after the object), strict about
// strings and the end of the text. Never throws, never reads past the end.
class Json {
public:
    // Nesting deeper than this fails the parse instead of exhausting the stack.
    static constexpr int MaxDepth = 512;

    // The outer keys of the object at the start of json, or none when it is not one.
    static std::optional<JsonTokenMap> ParseObject(std::u16string_view json);

    // The object machine. Records outer keys only when both tokens and sb are given.
    static bool ParseObject(std::u16string_view json, std::int32_t& pos, JsonTokenMap* tokens,
                            std::u16string* sb);
    // Appends each element's token to tokens when given.
    static bool ParseArray(std::u16string_view json, std::int32_t& pos,
                           std::vector<JsonToken>* tokens);
    // The caller makes sure pos is inside the text.
    static bool ParseAnyValue(std::u16string_view json, std::int32_t& pos, JsonToken& token);
    // Appends the unescaped content to sb when given.
    static bool ParseQuotedString(std::u16string_view json, std::int32_t& pos, std::u16string* sb);
    // Consumes the longest run of terminal characters; true when it is not empty.
    static bool ParseNonStringTerminal(std::u16string_view json, std::int32_t& pos);

    static bool IsTerminalCharacter(char16_t c);

private:
    static bool ParseObjectAt(std::u16string_view json, std::int32_t& pos, JsonTokenMap* tokens,
                              std::u16string* sb, int depth);
    static bool ParseArrayAt(std::u16string_view json, std::int32_t& pos,
                             std::vector<JsonToken>* tokens, int depth);
    static bool ParseAnyValueAt(std::u16string_view json, std::int32_t& pos, JsonToken& token,
                                int depth);
};

}  // namespace KelvaneSdk
