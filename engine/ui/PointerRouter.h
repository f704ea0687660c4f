#pragma once

#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/ModalStack.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

// Turns raw pointer downs, moves and ups into press, release, click and drag events for the
// objects under the pointer. Mouse and each finger are separate pointers. While a modal
// layer is up, only objects inside it take the pointer.
class PointerRouter {
public:
    // The topmost object that takes the pointer at a screen point, or null.
    using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;

    explicit PointerRouter(Raycaster raycaster) : _raycaster(std::move(raycaster)) {}

    // Pixels the pointer must move from its press before a drag begins.
    float DragThreshold = 10.0f;

    void Down(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    // Ends every pointer without a click (focus lost): releases and drag ends still go out.
    void CancelAll();
    // The layers to obey (none by default).
    void SetLayers(ModalStack* layers) { _layers = layers; }
    // Ends, as CancelAll does, every pointer whose handlers lie outside the top layer.
    void CancelCovered();
    bool IsPressed(int pointerId) const { return _pointers.contains(pointerId); }
    bool IsDragging(int pointerId) const;

    // The nearest active, enabled component implementing I on the object or an ancestor.
    template <class I>
    static Component* FindHandler(GameObject* from);

private:
    struct Pointer {
        PointerEventData Event;
        Handle<Component> Press;
        Handle<Component> Release;
        Handle<Component> Click;
        Handle<Component> Drag;
        bool Dragging = false;
        bool ClickEligible = true;
    };
    void Release(Pointer& pointer, Vector2 position, bool allowClick);
    bool IsCovered(const Pointer& pointer) const;

    Raycaster _raycaster;
    ModalStack* _layers = nullptr;
    std::map<int, Pointer> _pointers;
};

template <class I>
Component* PointerRouter::FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<I*>(&c))
                return &c;
        }
    }
    return nullptr;
}

}  // namespace Engine
