/*
 * Checks a JSON text from front to back and records where values lie instead of building them. The
 * object, array and string readers are state machines that share one position, which on success
 * ends just past the closing mark. The public object, array and value entries check the text
 * length and start the nesting count, while the private readers reach nested values through
 * ParseAnyValueAt. Nested containers are walked without outputs, so their syntax is still checked
 * but they add nothing to the caller's results.
 */
#include "metrics_client/Json.h"

#include <array>
#include <limits>

#include "metrics_client/TextClasses.h"
#include "metrics_client/Utf16.h"

namespace KelvaneSdk {

namespace {

// Filled at compile time with the characters that numbers and the words true, false and null are
// made of. Membership is judged one character at a time, so the table says nothing about their
// order.
constexpr std::array<bool, 128> MakeTerminalTable() {
    std::array<bool, 128> table{};
    for (char c : std::string_view("abcdefABCDEF01234567890truefalsenull+-."))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 128> TerminalTable = MakeTerminalTable();

bool IsWhiteSpace(char16_t c) {
    return TextClasses::IsWhiteSpace(c);
}

// Moves pos past white space; false when the text ends first.
bool SkipWhiteSpace(std::u16string_view json, std::int32_t& pos) {
    const auto size = static_cast<std::int32_t>(json.size());
    while (pos >= 0 && pos < size && IsWhiteSpace(json[pos]))
        ++pos;
    // On success pos is inside the text, which lets callers read json[pos] straight away.
    return pos >= 0 && pos < size;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads "\uXXXX" at pos (six units, all inside the text); -1 when it is not one.
int ReadUnicodeEscape(std::u16string_view json, std::size_t pos) {
    // The length test comes first, so the reads after it stay inside the text. A real escape gives
    // 0 to 65535, so -1 can't be mistaken for one.
    if (pos + 6 > json.size() || json[pos] != u'\\' || json[pos + 1] != u'u')
        return -1;
    int value = 0;
    for (std::size_t i = pos + 2; i < pos + 6; ++i) {
        const int digit = HexValue(json[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Positions and token spans are signed 32-bit numbers, so a longer text could not be addressed and
// is refused before any reading starts.
bool FitsPositions(std::u16string_view json) {
    return json.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

bool Json::IsTerminalCharacter(char16_t c) {
    // The range test must come first, as the table has just 128 entries.
    return c < 128 && TerminalTable[c];
}

std::optional<JsonTokenMap> Json::ParseObject(std::u16string_view json) {
    JsonTokenMap tokens;
    std::u16string sb;
    std::int32_t pos = 0;
    // The position is dropped afterwards, so text behind the closing brace is not looked at. On
    // failure the tokens gathered so far are discarded with the local map; callers of the other
    // overload may find such leftovers in theirs.
    if (!ParseObject(json, pos, &tokens, &sb))
        return std::nullopt;
    return tokens;
}

bool Json::ParseObject(std::u16string_view json, std::int32_t& pos, JsonTokenMap* tokens,
                       std::u16string* sb) {
    if (!FitsPositions(json))
        return false;
    return ParseObjectAt(json, pos, tokens, sb, 0);
}

bool Json::ParseArray(std::u16string_view json, std::int32_t& pos, std::vector<JsonToken>* tokens) {
    if (!FitsPositions(json))
        return false;
    return ParseArrayAt(json, pos, tokens, 0);
}

bool Json::ParseAnyValue(std::u16string_view json, std::int32_t& pos, JsonToken& token) {
    // ParseAnyValueAt reads json[pos] without a test of its own, so the position is checked here.
    // The token is reset too, so a refused call does not leave an old span behind.
    if (!FitsPositions(json) || pos < 0 || static_cast<std::size_t>(pos) >= json.size()) {
        token = JsonToken();
        return false;
    }
    return ParseAnyValueAt(json, pos, token, 0);
}

bool Json::ParseObjectAt(std::u16string_view json, std::int32_t& pos, JsonTokenMap* tokens,
                         std::u16string* sb, int depth) {
    // The outermost container has depth 0 and each nested one adds 1, so 512 levels are accepted
    // and the 513th fails.
    if (depth >= MaxDepth)
        return false;
    const bool collect = tokens != nullptr && sb != nullptr;
    auto state = JsonObjectParserState::WsThenObjectStart;
    std::string key;
    bool haveKey = false;
    while (true) {
        // White space is skipped before every state, so the states see just significant units.
        // Running out of text here means the closing brace never came, which is a failure in
        // whichever state it happens.
        if (!SkipWhiteSpace(json, pos))
            return false;
        const char16_t c = json[pos];
        switch (state) {
            case JsonObjectParserState::WsThenObjectStart:
                if (c != u'{')
                    return false;
                ++pos;
                state = JsonObjectParserState::WsThenKeyOrEnd;
                break;
            case JsonObjectParserState::WsThenKeyOrEnd:
                if (c == u'"') {
                    if (collect) {
                        // ParseQuotedString appends, so the buffer shared by all keys of this
                        // object has to be emptied first.
                        sb->clear();
                        if (!ParseQuotedString(json, pos, sb))
                            return false;
                        key.clear();
                        Utf16::AppendToUtf8(key, *sb);
                        haveKey = true;
                    } else {
                        // Without a place to record it, the key is still read in full, because a
                        // bad escape in it must fail the parse.
                        if (!ParseQuotedString(json, pos, nullptr))
                            return false;
                        haveKey = false;
                    }
                    state = JsonObjectParserState::WsThenColon;
                } else if (c == u'}') {
                    ++pos;
                    return true;
                } else {
                    return false;
                }
                break;
            case JsonObjectParserState::WsThenColon:
                if (c != u':')
                    return false;
                ++pos;
                state = JsonObjectParserState::WsThenValue;
                break;
            case JsonObjectParserState::WsThenValue: {
                JsonToken token;
                // This is where the depth grows; ParseAnyValueAt passes it on unchanged to the
                // container it enters.
                if (!ParseAnyValueAt(json, pos, token, depth + 1))
                    return false;
                // Assignment replaces the span of an earlier equal key. In {"a":1,"b":[2]} the key
                // a gets the span 5 to 6 and b gets 11 to 14, with the brackets inside the span.
                if (tokens != nullptr && haveKey)
                    (*tokens)[key] = token;
                state = JsonObjectParserState::WsThenCommaOrObjectEnd;
                break;
            }
            case JsonObjectParserState::WsThenCommaOrObjectEnd:
                if (c == u',') {
                    ++pos;
                    // Going back to the state that also accepts a closing brace is what lets a
                    // trailing comma through: {"a":1,} parses. A comma with no member before it,
                    // as in {,}, still fails.
                    state = JsonObjectParserState::WsThenKeyOrEnd;
                } else if (c == u'}') {
                    ++pos;
                    return true;
                } else {
                    return false;
                }
                break;
        }
    }
}

bool Json::ParseArrayAt(std::u16string_view json, std::int32_t& pos, std::vector<JsonToken>* tokens,
                        int depth) {
    if (depth >= MaxDepth)
        return false;
    auto state = JsonArrayParserState::WsThenArrayStart;
    while (true) {
        // As with objects, the end of the text before the closing bracket is a failure.
        if (!SkipWhiteSpace(json, pos))
            return false;
        const char16_t c = json[pos];
        switch (state) {
            case JsonArrayParserState::WsThenArrayStart:
                if (c != u'[')
                    return false;
                ++pos;
                state = JsonArrayParserState::WsThenValueOrEnd;
                break;
            case JsonArrayParserState::WsThenValueOrEnd: {
                if (c == u']') {
                    ++pos;
                    return true;
                }
                JsonToken token;
                // The element's first unit is already under pos, and the call leaves pos behind
                // its last one.
                if (!ParseAnyValueAt(json, pos, token, depth + 1))
                    return false;
                if (tokens != nullptr)
                    tokens->push_back(token);
                state = JsonArrayParserState::WsThenCommaOrArrayEnd;
                break;
            }
            case JsonArrayParserState::WsThenCommaOrArrayEnd:
                if (c == u',') {
                    ++pos;
                    // A closing bracket is accepted again after the comma, so [1,] yields one
                    // element. [,] fails, because a comma can't start a value.
                    state = JsonArrayParserState::WsThenValueOrEnd;
                } else if (c == u']') {
                    ++pos;
                    return true;
                } else {
                    return false;
                }
                break;
            case JsonArrayParserState::WsThenCommaOrObjectEnd:
                return false;
        }
    }
}

bool Json::ParseAnyValueAt(std::u16string_view json, std::int32_t& pos, JsonToken& token,
                           int depth) {
    // Kept because the readers below move pos; start and the final pos together form the token's
    // span.
    const std::int32_t start = pos;
    bool ok = false;
    JsonTokenType type = JsonTokenType::TerminalValue;
    // The first unit alone decides the kind of value. The caller must have made sure that pos is
    // inside the text.
    switch (json[pos]) {
        case u'"':
            type = JsonTokenType::QuotedStringValue;
            ok = ParseQuotedString(json, pos, nullptr);
            break;
        case u'[':
            type = JsonTokenType::ArrayValue;
            // Null outputs make this a pure syntax check that finds the matching bracket; the
            // elements can be read later from the span.
            ok = ParseArrayAt(json, pos, nullptr, depth);
            break;
        case u'{':
            type = JsonTokenType::ObjectValue;
            ok = ParseObjectAt(json, pos, nullptr, nullptr, depth);
            break;
        default:
            ok = ParseNonStringTerminal(json, pos);
            break;
    }
    token = ok ? JsonToken(type, start, pos) : JsonToken();
    return ok;
}

bool Json::ParseNonStringTerminal(std::u16string_view json, std::int32_t& pos) {
    const std::int32_t start = pos;
    const auto size = static_cast<std::int32_t>(json.size());
    // Stops at the first unit that can't belong to a bare value, such as a comma, a bracket or
    // white space. The shape is not checked, so 1.2.3 passes as one value.
    while (pos >= 0 && pos < size && IsTerminalCharacter(json[pos]))
        ++pos;
    return pos > start;
}

// Reads from the opening quotation mark to just past the closing one. With sb null it does the
// same checks without storing anything. On failure sb may already hold part of the content.
bool Json::ParseQuotedString(std::u16string_view json, std::int32_t& pos, std::u16string* sb) {
    const auto size = static_cast<std::int32_t>(json.size());
    if (pos < 0 || pos >= size || json[pos] != u'"')
        return false;
    ++pos;
    auto state = JsonStringParsingState::Default;
    int accumulator = 0;
    int digits = 0;
    while (true) {
        if (pos >= size)
            return false;
        const char16_t c = json[pos];
        switch (state) {
            case JsonStringParsingState::Default: {
                // Copy a run of plain units at once.
                std::int32_t run = pos;
                while (run < size && json[run] != u'"' && json[run] != u'\\' &&
                       !TextClasses::IsControl(json[run]))
                    ++run;
                if (run > pos) {
                    // The run holds no escapes, so it can be appended unchanged.
                    if (sb != nullptr)
                        sb->append(json.substr(pos, run - pos));
                    pos = run;
                    // pos already stands on the unit that ended the run, so the increment at the
                    // bottom of the loop must be skipped.
                    continue;
                }
                if (c == u'\\') {
                    state = JsonStringParsingState::Escaped;
                } else if (c == u'"') {
                    ++pos;
                    return true;
                } else {
                    return false;  // a raw control character
                }
                break;
            }
            case JsonStringParsingState::Escaped: {
                char16_t unescaped = 0;
                switch (c) {
                    case u'"':
                    case u'/':
                    case u'\\':
                        unescaped = c;
                        break;
                    case u'b':
                        unescaped = 0x08;
                        break;
                    case u'f':
                        unescaped = 0x0C;
                        break;
                    case u'n':
                        unescaped = 0x0A;
                        break;
                    case u'r':
                        unescaped = 0x0D;
                        break;
                    case u't':
                        unescaped = 0x09;
                        break;
                    case u'u':
                        // The four hex digits come one per turn of the loop. Leaving the Escaped
                        // state here also keeps the check below from appending the still empty
                        // unit.
                        state = JsonStringParsingState::UEscaped;
                        accumulator = 0;
                        digits = 0;
                        break;
                    default:
                        return false;
                }
                if (state == JsonStringParsingState::Escaped) {
                    if (sb != nullptr)
                        sb->push_back(unescaped);
                    state = JsonStringParsingState::Default;
                }
                break;
            }
            case JsonStringParsingState::UEscaped: {
                const int digit = HexValue(c);
                if (digit < 0)
                    return false;
                // Each digit shifts the earlier ones up by one hex place: 0041 runs through 0, 0,
                // 4 and ends at 65, the letter A.
                accumulator = accumulator * 16 + digit;
                if (++digits < 4)
                    break;
                if (accumulator >= 0xD800 && accumulator <= 0xDBFF) {
                    const int low = ReadUnicodeEscape(json, static_cast<std::size_t>(pos) + 1);
                    if (low < 0xDC00 || low > 0xDFFF)
                        return false;
                    if (sb != nullptr) {
                        sb->push_back(static_cast<char16_t>(accumulator));
                        sb->push_back(static_cast<char16_t>(low));
                    }
                    // Moves to the last digit of the second escape; the shared increment then
                    // steps past it.
                    pos += 6;
                } else if (sb != nullptr) {
                    sb->push_back(static_cast<char16_t>(accumulator));
                }
                state = JsonStringParsingState::Default;
                break;
            }
        }
        // Steps over the one unit just handled, whether a backslash, an escape letter or a hex
        // digit.
        ++pos;
    }
}

}  // namespace KelvaneSdk
