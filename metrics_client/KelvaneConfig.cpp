/*
 * Parses a JSON object once into an index of token spans, then decodes single values from the text
 * whenever a getter asks. The raw UTF-8 text, its UTF-16 form and the index must describe the same
 * JSON. Getters go through Find, which checks the token's type and span, and then convert the
 * characters it covers.
 */
#include "metrics_client/KelvaneConfig.h"

#include "metrics_client/InvariantNumber.h"
#include "metrics_client/Utf16.h"
#include "platform/Log.h"

namespace KelvaneSdk {

// _text is built from _raw, not from the moved-from parameter, which relies on _raw being declared
// first.
KelvaneConfig::KelvaneConfig(std::string jsonString, JsonTokenMap tokens)
    : _raw(std::move(jsonString)), _text(Utf16::FromUtf8(_raw)), _tokens(std::move(tokens)) {}

std::optional<KelvaneConfig> KelvaneConfig::TryParse(std::string_view json) {
    if (json.empty())
        return std::nullopt;
    KelvaneConfig config;
    config._raw = std::string(json);
    // Spans count UTF-16 units, not bytes: in {"é":1} the digit is at unit 5 but at byte 6.
    config._text = Utf16::FromUtf8(json);
    std::optional<JsonTokenMap> tokens = Json::ParseObject(config._text);
    if (!tokens)
        return std::nullopt;
    config._tokens = std::move(*tokens);
    return config;
}

KelvaneConfig KelvaneConfig::FromJson(std::string_view json) {
    if (json.empty())
        return KelvaneConfig();
    std::optional<KelvaneConfig> config = TryParse(json);
    if (!config) {
        Platform::Log::Warning("[Kelvane] Failed to parse json config");
        return KelvaneConfig();
    }
    return std::move(*config);
}

const JsonToken* KelvaneConfig::Find(std::string_view key, JsonTokenType type) const {
    auto it = _tokens.find(std::string(key));
    if (it == _tokens.end() || it->second.Type != type)
        return nullptr;
    const JsonToken& token = it->second;
    // End is exclusive and may equal the text's length. Tokens can come from a caller, so a span
    // that does not fit counts as a missing key.
    if (token.Start < 0 || token.End < token.Start ||
        static_cast<std::size_t>(token.End) > _text.size())
        return nullptr;
    return &token;
}

// A quoted number such as "5" is a string token and fails here. Any failure leaves value at 0.
bool KelvaneConfig::TryGetInt(std::string_view key, std::int32_t& value) const {
    value = 0;
    const JsonToken* token = Find(key, JsonTokenType::TerminalValue);
    if (token == nullptr)
        return false;
    const auto parsed = InvariantNumber::ParseInt32(
        std::u16string_view(_text).substr(token->Start, token->End - token->Start));
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

std::int32_t KelvaneConfig::GetIntOrDefault(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = 0;
    return TryGetInt(key, value) ? value : defaultValue;
}

bool KelvaneConfig::TryGetString(std::string_view key, std::string& value) const {
    value.clear();
    const JsonToken* token = Find(key, JsonTokenType::QuotedStringValue);
    if (token == nullptr)
        return false;
    // _sb is scratch space shared by const calls, so two threads must not read strings from one
    // configuration at once.
    _sb.clear();
    std::int32_t pos = token->Start;
    const bool ok = Json::ParseQuotedString(_text, pos, &_sb);
    if (ok)
        Utf16::AppendToUtf8(value, _sb);
    _sb.clear();
    return ok;
}

std::string KelvaneConfig::GetStringOrDefault(std::string_view key,
                                              std::string defaultValue) const {
    std::string value;
    return TryGetString(key, value) ? value : defaultValue;
}

bool KelvaneConfig::TryGetBool(std::string_view key, bool& value) const {
    value = false;
    const JsonToken* token = Find(key, JsonTokenType::TerminalValue);
    if (token == nullptr)
        return false;
    const std::u16string_view rest = std::u16string_view(_text).substr(token->Start);
    if (rest.substr(0, 4) == u"true") {
        value = true;
        return true;
    }
    // A stored false is a successful read with value false; another bare token, such as null or a
    // number, returns false as not found.
    return rest.substr(0, 5) == u"false";
}

bool KelvaneConfig::GetBoolOrDefault(std::string_view key, bool defaultValue) const {
    bool value = false;
    return TryGetBool(key, value) ? value : defaultValue;
}

// SetSerializedRaw changes the raw text alone, so getters answer from the old text until this
// rebuilds the UTF-16 form and the index. Text that does not parse leaves no keys, though ToString
// still returns it.
void KelvaneConfig::OnAfterDeserialize() {
    _text = Utf16::FromUtf8(_raw);
    std::optional<JsonTokenMap> tokens = Json::ParseObject(_text);
    _tokens = tokens ? std::move(*tokens) : JsonTokenMap();
    _sb = std::u16string();
}

}  // namespace KelvaneSdk
