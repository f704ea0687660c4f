#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// A list of callbacks called in the order added. Adding and removing swap the whole list
// atomically, so a raise works on the list as it was when it began. Nothing catches a
// callback's exception.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies a handler for removal, as a delegate's target does.
    using Key = const void*;

    // Adds a handler under key (several entries may share one key).
    void Add(Key key, Handler handler) {
        std::lock_guard lock(_writeMutex);
        auto next = std::make_shared<List>(*Snapshot());
        next->push_back({key, std::move(handler)});
        std::atomic_store(&_list, std::shared_ptr<const List>(std::move(next)));
    }
    // Adds a handler under a fresh key, which is returned.
    Key Add(Handler handler) {
        Key key = reinterpret_cast<Key>(_nextKey.fetch_add(1) | (std::uintptr_t(1) << 63));
        Add(key, std::move(handler));
        return key;
    }
    // Removes the last entry with key; does nothing when there is none.
    void Remove(Key key) {
        std::lock_guard lock(_writeMutex);
        auto current = Snapshot();
        for (auto it = current->rbegin(); it != current->rend(); ++it) {
            if (it->Owner == key) {
                auto next = std::make_shared<List>(*current);
                next->erase(next->begin() + (std::distance(it, current->rend()) - 1));
                std::atomic_store(&_list, std::shared_ptr<const List>(std::move(next)));
                return;
            }
        }
    }
    void Clear() {
        std::lock_guard lock(_writeMutex);
        std::atomic_store(&_list, std::make_shared<const List>());
    }
    bool Empty() const { return Snapshot()->empty(); }
    std::size_t Count() const { return Snapshot()->size(); }

    void Raise(Args... args) const {
        auto list = Snapshot();
        for (const auto& entry : *list)
            entry.Callback(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        Key Owner;
        Handler Callback;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> Snapshot() const { return std::atomic_load(&_list); }

    std::shared_ptr<const List> _list = std::make_shared<const List>();
    std::mutex _writeMutex;
    inline static std::atomic<std::uintptr_t> _nextKey{1};
};

}  // namespace Platform
