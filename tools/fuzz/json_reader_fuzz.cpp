// libFuzzer target for the metrics client's JSON reader. The input is read as UTF-16
// code units (so every unit, surrogates included, can occur) or, when the first byte is
// odd, as UTF-8 text converted the way the configuration converts it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "metrics_client/Json.h"
#include "metrics_client/Utf16.h"

using KelvaneSdk::Json;
using KelvaneSdk::JsonToken;
using KelvaneSdk::JsonTokenMap;
using KelvaneSdk::JsonTokenType;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

char16_t Closing(JsonTokenType type) {
    return type == JsonTokenType::ObjectValue  ? u'}'
           : type == JsonTokenType::ArrayValue ? u']'
                                               : u'"';
}

void CheckToken(std::u16string_view text, const JsonToken& token, std::int32_t objectEnd) {
    Check(token.Start > 0 && token.Start < token.End && token.End < objectEnd);
    switch (token.Type) {
        case JsonTokenType::ObjectValue:
            Check(text[token.Start] == u'{');
            break;
        case JsonTokenType::ArrayValue:
            Check(text[token.Start] == u'[');
            break;
        case JsonTokenType::QuotedStringValue:
            Check(text[token.Start] == u'"');
            break;
        case JsonTokenType::TerminalValue:
            for (std::int32_t i = token.Start; i < token.End; ++i)
                Check(Json::IsTerminalCharacter(text[i]));
            Check(!Json::IsTerminalCharacter(text[token.End]));
            return;
        default:
            Check(false);
    }
    Check(text[token.End - 1] == Closing(token.Type));
    // The value parses again on its own to the same end.
    std::int32_t pos = token.Start;
    JsonToken again;
    Check(Json::ParseAnyValue(text, pos, again));
    Check(again == token);
    if (token.Type == JsonTokenType::QuotedStringValue) {
        std::u16string sb;
        pos = token.Start;
        Check(Json::ParseQuotedString(text, pos, &sb));
        Check(pos == token.End);
        Check(sb.size() <= static_cast<std::size_t>(token.End - token.Start - 2));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size > 0 && (data[0] & 1) != 0) {
        text = KelvaneSdk::Utf16::FromUtf8(
            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }

    JsonTokenMap tokens;
    std::u16string sb;
    std::int32_t pos = 0;
    const bool ok = Json::ParseObject(text, pos, &tokens, &sb);

    std::int32_t plainPos = 0;
    const bool plainOk = Json::ParseObject(text, plainPos, nullptr, nullptr);
    Check(ok == plainOk);
    Check(Json::ParseObject(text).has_value() == ok);
    if (!ok)
        return 0;

    // The position is just past the closing brace.
    Check(pos == plainPos);
    Check(pos > 0 && static_cast<std::size_t>(pos) <= text.size());
    Check(text[pos - 1] == u'}');
    for (const auto& [key, token] : tokens)
        CheckToken(text, token, pos);

    // Whatever follows the object is never looked at.
    std::u16string cut = text.substr(0, pos);
    std::int32_t cutPos = 0;
    JsonTokenMap cutTokens;
    Check(Json::ParseObject(cut, cutPos, &cutTokens, &sb));
    Check(cutPos == pos && cutTokens == tokens);
    return 0;
}
