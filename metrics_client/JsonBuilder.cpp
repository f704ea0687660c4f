/*
 * Appends compact JSON text to one string buffer, with a single flag deciding whether a comma goes
 * before the next item. Writers that start an item call CommaFirst, append their text, then leave
 * the flag clear after an opening bracket or a key and set after a finished value. Containers
 * recurse: the std::any overload finds the held type and calls the typed one, whose elements may
 * come back through it. Strings and keys share WriteEscapedString. Nesting is not tracked, so
 * calls must come in the order of the JSON itself.
 */
#include "metrics_client/JsonBuilder.h"

#include <cxxabi.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "metrics_client/InvariantNumber.h"

namespace KelvaneSdk {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the
    // deleter. If demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// Code units written other than as themselves.
constexpr std::array<bool, 256> MakeEscapeTable() {
    // Entries start false, so bytes from 0x80 up are not escaped and UTF-8 text passes through
    // unchanged.
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = true;
    table['"'] = true;
    table['\\'] = true;
    return table;
}
constexpr std::array<bool, 256> NeedsEscape = MakeEscapeTable();

template <class T>
const T* As(const std::any& value) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing. It matches the
    // exact type: an any holding an int is not found as a double.
    return std::any_cast<T>(&value);
}

}  // namespace

// Leaves the flag as it is; the calling writer sets it for whatever comes next.
void JsonBuilder::CommaFirst() {
    if (_needComma)
        _sb.push_back(',');
}

void JsonBuilder::BeginValue() {
    CommaFirst();
}

void JsonBuilder::BeginObject() {
    CommaFirst();
    _sb.push_back('{');
    // The first member must not get a comma, even when this object itself followed one.
    _needComma = false;
}

void JsonBuilder::EndObject() {
    _sb.push_back('}');
    // The closed object is now a finished value of its parent, so a following sibling needs a
    // comma. This holds for an empty object too.
    _needComma = true;
}

void JsonBuilder::BeginArray() {
    CommaFirst();
    _sb.push_back('[');
    _needComma = false;
}

void JsonBuilder::EndArray() {
    _sb.push_back(']');
    _needComma = true;
}

void JsonBuilder::WriteNull() {
    CommaFirst();
    _sb.append("null");
    _needComma = true;
}

// A key takes the comma due from the previous member, then clears the flag so that its value
// follows the colon directly. Writing a=1 and b=2 gives {"a":1,"b":2}.
void JsonBuilder::WriteKey(std::string_view key) {
    CommaFirst();
    _sb.push_back('"');
    WriteEscapedString(key);
    _sb.append("\":");
    _needComma = false;
}

void JsonBuilder::WriteObjectProperty(std::string_view key, const std::any& value) {
    WriteKey(key);
    WriteValue(value);
}

void JsonBuilder::WriteValue(std::int32_t value) {
    WriteValue(static_cast<std::int64_t>(value));
}

void JsonBuilder::WriteValue(std::int64_t value) {
    CommaFirst();
    // The longest std::int64_t, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _sb.append(buffer, result.ptr);
    _needComma = true;
}

void JsonBuilder::WriteValue(float value) {
    // Tested before CommaFirst because WriteNull writes the due comma itself; calling both would
    // write two.
    if (!std::isfinite(value)) {
        WriteNull();  // JSON has no text for these
        return;
    }
    CommaFirst();
    InvariantNumber::AppendFloat(_sb, value);
    _needComma = true;
}

void JsonBuilder::WriteValue(double value) {
    if (!std::isfinite(value)) {
        WriteNull();
        return;
    }
    CommaFirst();
    _sb.append(InvariantNumber::FormatDouble(value));
    _needComma = true;
}

void JsonBuilder::WriteValue(bool value) {
    CommaFirst();
    _sb.append(value ? "true" : "false");
    _needComma = true;
}

void JsonBuilder::WriteValue(std::string_view value) {
    CommaFirst();
    _sb.push_back('"');
    WriteEscapedString(value);
    _sb.push_back('"');
    _needComma = true;
}

void JsonBuilder::WriteValue(const char* value) {
    // A std::string_view must not be built from a null pointer, so null is handled first.
    if (value == nullptr)
        WriteNull();
    else
        WriteValue(std::string_view(value));
}

void JsonBuilder::WriteValue(const std::optional<std::string>& value) {
    if (value)
        WriteValue(std::string_view(*value));
    else
        WriteNull();
}

void JsonBuilder::WriteValue(const DynamicObject& map) {
    BeginObject();
    // Members keep the vector's order, and a repeated key is written as often as it occurs.
    for (const auto& [key, value] : map) {
        WriteKey(key);
        WriteValue(value);
    }
    EndObject();
}

void JsonBuilder::WriteGenericDictValue(const DynamicGenericMap& map) {
    BeginObject();
    for (const auto& [key, value] : map) {
        const std::string* text = As<std::string>(key);
        // An entry whose key is not exactly a std::string is left out together with its value; a
        // const char* key is skipped too. The test comes before WriteKey so that nothing of the
        // entry is written.
        if (text == nullptr)
            continue;
        WriteKey(*text);
        WriteValue(value);
    }
    EndObject();
}

void JsonBuilder::WriteValue(const DynamicArray& sequence) {
    BeginArray();
    for (const auto& element : sequence)
        WriteValue(element);
    EndArray();
}

void JsonBuilder::WriteValue(const std::any& value) {
    // The types tested are distinct and matched exactly, so at most one branch fits. A type
    // outside the list, such as an unsigned integer, reaches the throw; text already written by
    // enclosing containers stays in the buffer.
    if (!value.has_value()) {
        WriteNull();
    } else if (auto* text = As<std::string>(value)) {
        WriteValue(std::string_view(*text));
    } else if (auto* chars = As<const char*>(value)) {
        WriteValue(*chars);
    } else if (auto* view = As<std::string_view>(value)) {
        WriteValue(*view);
    } else if (auto* optionalText = As<std::optional<std::string>>(value)) {
        WriteValue(*optionalText);
    } else if (auto* i32 = As<std::int32_t>(value)) {
        WriteValue(*i32);
    } else if (auto* flag = As<bool>(value)) {
        WriteValue(*flag);
    } else if (auto* f32 = As<float>(value)) {
        WriteValue(*f32);
    } else if (auto* f64 = As<double>(value)) {
        WriteValue(*f64);
    } else if (auto* i64 = As<std::int64_t>(value)) {
        WriteValue(*i64);
    } else if (auto* object = As<DynamicObject>(value)) {
        WriteValue(*object);
    } else if (auto* textMap = As<std::map<std::string, std::string>>(value)) {
        // The std::map branches share the header's template, which wraps each value in std::any
        // and comes back here. Their keys come out sorted, as std::map iterates in key order.
        WriteValue(*textMap);
    } else if (auto* optionalMap = As<std::map<std::string, std::optional<std::string>>>(value)) {
        WriteValue(*optionalMap);
    } else if (auto* intMap = As<std::map<std::string, std::int32_t>>(value)) {
        WriteValue(*intMap);
    } else if (auto* floatMap = As<std::map<std::string, float>>(value)) {
        WriteValue(*floatMap);
    } else if (auto* anyMap = As<std::map<std::string, std::any>>(value)) {
        WriteValue(*anyMap);
    } else if (auto* generic = As<DynamicGenericMap>(value)) {
        WriteGenericDictValue(*generic);
    } else if (auto* array = As<DynamicArray>(value)) {
        WriteValue(*array);
    } else if (auto* texts = As<std::vector<std::string>>(value)) {
        BeginArray();
        for (const auto& element : *texts)
            WriteValue(std::string_view(element));
        EndArray();
    } else if (auto* ints = As<std::vector<std::int32_t>>(value)) {
        BeginArray();
        for (auto element : *ints)
            WriteValue(element);
        EndArray();
    } else {
        throw std::invalid_argument("Unsupported object type: " + TypeName(value.type()));
    }
}

// Copies unescaped stretches whole and breaks them only at bytes marked in NeedsEscape. For a"b
// the quote at index 1 flushes a, sets runStart to 2 and appends \", and the last append adds b.
void JsonBuilder::WriteEscapedString(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, a byte above 0x7F could become a negative
        // index.
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape[c])
            continue;
        _sb.append(text.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
            case '\b':
                _sb.append("\\b");
                break;
            case '\t':
                _sb.append("\\t");
                break;
            case '\n':
                _sb.append("\\n");
                break;
            case '\f':
                _sb.append("\\f");
                break;
            case '\r':
                _sb.append("\\r");
                break;
            case '"':
                _sb.append("\\\"");
                break;
            case '\\':
                _sb.append("\\\\");
                break;
            default:
                _sb.append("\\u00");
                _sb.push_back(Hex[c >> 4]);
                _sb.push_back(Hex[c & 0xF]);
                break;
        }
    }
    // When the text ends in an escaped byte, runStart equals the size, for which substr validly
    // returns an empty view.
    _sb.append(text.substr(runStart));
}

}  // namespace KelvaneSdk
