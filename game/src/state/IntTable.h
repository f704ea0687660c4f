#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Gravlen {

// A string-to-int table that enumerates in insertion order, so a saved record lists its
// keys in the order the game first wrote them, run after run.
class IntTable {
public:
    using Entry = std::pair<std::string, int>;

    bool Contains(std::string_view InKey) const;
    // The value of key, or nothing when the key is absent.
    const int* Find(std::string_view InKey) const;
    // Adds the key at the end, or replaces its value in place.
    void Set(std::string_view InKey, int InValue);
    // Adds a key that must not be present yet; false (and no change) when it is.
    bool TryAdd(std::string_view InKey, int InValue);
    void Clear();

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view InKey) const {
            return std::hash<std::string_view>{}(InKey);
        }
    };

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

}  // namespace Gravlen
