#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KelvaneSdk {

// Keyed collections and sequences the dynamic WriteValue understands, in their own order.
// An empty std::any is the none value.
using DynamicObject = std::vector<std::pair<std::string, std::any>>;
using DynamicGenericMap = std::vector<std::pair<std::any, std::any>>;  // keys of any kind
using DynamicArray = std::vector<std::any>;

// A forward-only writer of compact JSON. It validates nothing: the caller balances the
// brackets and alternates keys and values; the only state is whether a comma is due.
class JsonBuilder {
public:
    JsonBuilder() = default;

    void BeginValue();
    void EndValue() { _needComma = true; }
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void WriteNull();
    void WriteKey(std::string_view key);
    void WriteObjectProperty(std::string_view key, const std::any& value);

    void WriteValue(std::int32_t value);
    void WriteValue(std::int64_t value);
    void WriteValue(float value);
    void WriteValue(double value);
    void WriteValue(bool value);
    void WriteValue(std::string_view value);
    void WriteValue(const std::string& value) { WriteValue(std::string_view(value)); }
    void WriteValue(const char* value);  // null writes null
    void WriteValue(const std::optional<std::string>& value);

    template <class T>
    void WriteValue(const std::map<std::string, T>& map) {
        BeginObject();
        for (const auto& [key, value] : map) {
            WriteKey(key);
            WriteValue(std::any(value));
        }
        EndObject();
    }
    void WriteValue(const DynamicObject& map);
    void WriteGenericDictValue(const DynamicGenericMap& map);
    void WriteValue(const DynamicArray& sequence);

    // Dispatches on the value's exact kind; throws std::invalid_argument
    // "Unsupported object type: <type>" for a kind it does not know.
    void WriteValue(const std::any& value);

    void WriteEscapedString(std::string_view text);

    const std::string& ToString() const { return _sb; }

private:
    void CommaFirst();

    std::string _sb;
    bool _needComma = false;
};

}  // namespace KelvaneSdk
