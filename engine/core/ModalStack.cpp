/*
 * Keeps the layers unsorted and works out the top one on each query. Push and Remove change the
 * list, while Top and Back start from TopLayer. Roots are held by handle, so a layer whose root is
 * gone is passed over in queries and dropped at the next Push or Remove.
 */
#include "engine/core/ModalStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void ModalStack::Push(GameObject& root, int sortOrder, std::function<void()> back,
                      bool backOnOutsidePress, std::vector<Handle<GameObject>> beside) {
    // Leaves one layer at most for each root; the fresh, higher sequence then wins ties in sort
    // order.
    Remove(root);
    _layers.push_back({Handle<GameObject>(&root), sortOrder, std::move(back), backOnOutsidePress,
                       std::move(beside), ++_sequence});
    const auto listeners = _listeners;  // a listener may remove itself
    for (const auto& [id, listener] : listeners)
        listener();
}

void ModalStack::Remove(const GameObject& root) {
    std::erase_if(_layers, [&](const Layer& l) { return !l.Root || l.Root.Get() == &root; });
}

const ModalStack::Layer* ModalStack::TopLayer() const {
    // The result points into _layers, so it holds only until the list next changes.
    const Layer* top = nullptr;
    for (const Layer& l : _layers)
        if (l.Root && (!top || l.SortOrder > top->SortOrder ||
                       (l.SortOrder == top->SortOrder && l.Sequence > top->Sequence)))
            top = &l;
    return top;
}

GameObject* ModalStack::Top() const {
    const Layer* top = TopLayer();
    return top ? top->Root.Get() : nullptr;
}

bool ModalStack::Allows(const GameObject* object, const Layer* top) {
    if (!top)
        return true;
    // Climbing the parents admits descendants of the root and of the Beside objects. A null object
    // is refused while a layer is up.
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (o == top->Root.Get())
            return true;
        for (const Handle<GameObject>& beside : top->Beside)
            if (o == beside.Get())
                return true;
    }
    return false;
}

// Returns true even when the layer has no Back function: the layer still takes the request.
bool ModalStack::Back() {
    const Layer* top = TopLayer();
    if (!top)
        return false;
    if (top->Back) {
        const auto back = top->Back;  // it may close the layer
        back();
    }
    return true;
}

int ModalStack::AddPushListener(Listener listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void ModalStack::RemovePushListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
