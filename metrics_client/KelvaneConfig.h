#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metrics_client/Json.h"

namespace KelvaneSdk {

// The remote configuration: the raw text of one JSON object with an index of its outer
// keys. Getters read their value from the raw text on every call and never fail loudly.
class KelvaneConfig {
public:
    // The empty configuration.
    KelvaneConfig() = default;
    // tokens index the UTF-16 form of jsonString.
    KelvaneConfig(std::string jsonString, JsonTokenMap tokens);

    // A configuration over json when it is a valid object; the empty one otherwise, with a
    // warning for a text that is not empty.
    static KelvaneConfig FromJson(std::string_view json);
    // None when json is empty or not a valid object; writes no warning.
    static std::optional<KelvaneConfig> TryParse(std::string_view json);

    bool TryGetInt(std::string_view key, std::int32_t& value) const;
    std::int32_t GetIntOrDefault(std::string_view key, std::int32_t defaultValue) const;
    bool TryGetString(std::string_view key, std::string& value) const;
    std::string GetStringOrDefault(std::string_view key, std::string defaultValue) const;
    bool TryGetBool(std::string_view key, bool& value) const;
    bool GetBoolOrDefault(std::string_view key, bool defaultValue) const;

    const std::string& ToString() const { return _raw; }
    const JsonTokenMap& Tokens() const { return _tokens; }

    // After a field serialiser has restored the raw text.
    void OnAfterDeserialize();
    void SetSerializedRaw(std::string raw) { _raw = std::move(raw); }

private:
    const JsonToken* Find(std::string_view key, JsonTokenType type) const;

    std::string _raw;
    std::u16string _text;  // _raw as the code units the token spans count
    JsonTokenMap _tokens;
    mutable std::u16string _sb;
};

}  // namespace KelvaneSdk
