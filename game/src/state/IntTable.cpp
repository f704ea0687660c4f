#include "game/src/state/IntTable.h"

namespace Gravlen {

bool IntTable::Contains(std::string_view key) const {
    return _index.find(key) != _index.end();
}

const int* IntTable::Find(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void IntTable::Set(std::string_view key, int value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
        _entries[it->second].second = value;
        return;
    }
    TryAdd(key, value);
}

bool IntTable::TryAdd(std::string_view key, int value) {
    auto [it, added] = _index.emplace(std::string(key), _entries.size());
    if (!added)
        return false;
    _entries.emplace_back(it->first, value);
    return true;
}

void IntTable::Clear() {
    _entries.clear();
    _index.clear();
}

}  // namespace Gravlen
