/*
 * Holds the entries in a vector, in insertion order, and maps each key to its position there. New
 * keys enter through TryAdd and no single entry is ever removed, so the positions stay right until
 * Clear empties both.
 */
#include "game/src/state/IntTable.h"

namespace Gravlen {

bool IntTable::Contains(std::string_view InKey) const {
    return _index.find(InKey) != _index.end();
}

const int* IntTable::Find(std::string_view InKey) const {
    auto it = _index.find(InKey);
    // Points into the vector, so adding a key can invalidate it.
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void IntTable::Set(std::string_view InKey, int InValue) {
    auto it = _index.find(InKey);
    if (it != _index.end()) {
        _entries[it->second].second = InValue;
        return;
    }
    TryAdd(InKey, InValue);
}

bool IntTable::TryAdd(std::string_view InKey, int InValue) {
    auto [it, added] = _index.emplace(std::string(InKey), _entries.size());
    if (!added)
        return false;
    _entries.emplace_back(it->first, InValue);
    return true;
}

void IntTable::Clear() {
    _entries.clear();
    _index.clear();
}

}  // namespace Gravlen
