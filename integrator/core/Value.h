#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "integrator/ads/AdType.h"
#include "integrator/core/Decimal.h"
#include "integrator/core/NullableString.h"

namespace Orvina::Integrator {

class ParameterMap;
using MapList = std::vector<ParameterMap>;

// A dynamically typed parameter value: none, bool, the integer widths, float, double,
// decimal, text, a character, an ad kind, a map or a list of maps. Maps and lists are
// shared immutable snapshots, so copying a value is cheap.
class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t,
                     std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, float, double,
                     Decimal, std::string, char, AdType, std::shared_ptr<const ParameterMap>,
                     std::shared_ptr<const MapList>>;

    Value() = default;
    Value(std::nullptr_t) {}  // NOLINT
    Value(bool value) : _storage(value) {}
    Value(std::int8_t value) : _storage(value) {}
    Value(std::int16_t value) : _storage(value) {}
    Value(std::int32_t value) : _storage(value) {}
    Value(std::int64_t value) : _storage(value) {}
    Value(std::uint8_t value) : _storage(value) {}
    Value(std::uint16_t value) : _storage(value) {}
    Value(std::uint32_t value) : _storage(value) {}
    Value(std::uint64_t value) : _storage(value) {}
    // long long is a type of its own beside the 64-bit widths; it is stored as them.
    Value(long long value) : _storage(static_cast<std::int64_t>(value)) {}
    Value(unsigned long long value) : _storage(static_cast<std::uint64_t>(value)) {}
    Value(float value) : _storage(value) {}
    Value(double value) : _storage(value) {}
    Value(Decimal value) : _storage(value) {}
    Value(const char* value) : _storage(std::string(value)) {}
    Value(std::string value) : _storage(std::move(value)) {}
    Value(std::string_view value) : _storage(std::string(value)) {}
    Value(char value) : _storage(value) {}
    Value(AdType value) : _storage(value) {}
    // Absent text becomes none.
    Value(const NullableString& value);
    Value(ParameterMap map);
    Value(std::shared_ptr<const ParameterMap> map);
    Value(MapList maps);

    bool IsNone() const { return std::holds_alternative<std::monostate>(_storage); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_storage);
    }
    // Null when the value holds another kind.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_storage);
    }
    const Storage& Get() const { return _storage; }

    friend bool operator==(const Value& a, const Value& b);

private:
    Storage _storage;
};

// Text keys to values, enumerated in first-insertion order; writing a key that is present
// replaces its value in place.
class ParameterMap {
public:
    using Entry = std::pair<std::string, Value>;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries)
            Set(entry.first, entry.second);
    }

    void Set(const std::string& key, Value value) {
        for (auto& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(key, std::move(value));
    }
    // Null when the key is absent.
    const Value* Find(std::string_view key) const {
        for (const auto& entry : _entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const ParameterMap& a, const ParameterMap& b) {
        return a._entries == b._entries;
    }

private:
    std::vector<Entry> _entries;
};

// Invariant text of a value: numbers with '.', an ad kind by name, booleans as "True" and
// "False", text as itself; none as noneText.
std::string FormatInvariant(const Value& value, std::string_view noneText);

}  // namespace Orvina::Integrator
