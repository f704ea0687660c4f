#pragma once

#include <utility>

#include "platform/EventList.h"

namespace Orvina::Integrator {

// The add and remove side of an event: subscribers get this, only the owner raises.
template <class... Args>
class EventAccessor {
public:
    using List = Platform::EventList<Args...>;
    using Handler = typename List::Handler;
    using Key = typename List::Key;

    explicit EventAccessor(List& list) : _list(&list) {}

    // Adds under a fresh key, which is returned for removal.
    Key Add(Handler handler) { return _list->Add(std::move(handler)); }
    void Add(Key key, Handler handler) { _list->Add(key, std::move(handler)); }
    // Removes the last handler added under key.
    void Remove(Key key) { _list->Remove(key); }

private:
    List* _list;
};

}  // namespace Orvina::Integrator
