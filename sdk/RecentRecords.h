#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace Sdk {

// What a stand-in keeps of its calls for inspection: the most recent ones only, so a long
// session does not grow with every call. A test that needs every call asks for all of them.
// Not locked: the stand-in holding it locks.
template <class T>
class RecentRecords {
public:
    static constexpr std::size_t DefaultLimit = 256;

    void Add(T record) {
        _records.push_back(std::move(record));
        while (_records.size() > _limit)
            _records.pop_front();
    }
    std::vector<T> All() const { return {_records.begin(), _records.end()}; }
    std::size_t Size() const { return _records.size(); }
    void Clear() { _records.clear(); }
    // From now on every record is kept.
    void KeepAll() { _limit = std::numeric_limits<std::size_t>::max(); }

private:
    std::deque<T> _records;
    std::size_t _limit = DefaultLimit;
};

}  // namespace Sdk
