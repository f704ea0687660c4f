/*
 * Keeps one record per pressed pointer, from Down until Up or a cancel, and sends events to the
 * handlers found at the press. Down picks the handlers, Move turns enough travel into a drag, and
 * Release, shared by Up and the cancel paths, sends the up event and then the drag's end or a
 * click. Handlers may call back into the router, so what they need is copied, or the record taken
 * out of the map, before they run.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace Engine {

namespace {
// Gives null once the component is gone or disabled; asked before each event, since an earlier
// handler may have changed that.
template <class I>
I* Live(const Handle<Component>& handle) {
    Component* c = handle.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}
}  // namespace

bool PointerRouter::IsDragging(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.Dragging;
}

void PointerRouter::Down(int pointerId, Vector2 position) {
    if (auto old = _pointers.find(pointerId); old != _pointers.end()) {
        // A down without an up (a lost release): end the old press first.
        Pointer stale = old->second;
        _pointers.erase(old);
        Release(stale, stale.Event.Position, false);
    }
    GameObject* hit = _raycaster(position);
    if (const ModalStack::Layer* top = _layers ? _layers->TopLayer() : nullptr;
        top && !ModalStack::Allows(hit, top)) {
        // Covered: nothing underneath takes it.
        if (top->BackOnOutsidePress)
            _layers->Back();
        // No record is stored, so this pointer's later moves and release are ignored too.
        return;
    }
    Pointer p;
    p.Event = {pointerId, position, position, {}};
    p.Press = FindHandler<IPointerDownHandler>(hit);
    p.Release = FindHandler<IPointerUpHandler>(hit);
    p.Click = FindHandler<IPointerClickHandler>(hit);
    p.Drag = FindHandler<IDragHandler>(hit);
    const PointerEventData event = p.Event;
    const Handle<Component> press = p.Press;
    // Stored before the handler runs, so a handler that cancels pointers ends this one as well.
    _pointers[pointerId] = p;
    if (auto* h = Live<IPointerDownHandler>(press))
        h->OnPointerDown(event);
}

void PointerRouter::Move(int pointerId, Vector2 position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;  // hovering: nothing takes it
    Pointer& p = it->second;
    p.Event.Delta = position - p.Event.Position;
    p.Event.Position = position;
    if (!p.Dragging) {
        // Without a drag handler the press does not become a drag, so travel alone does not spoil
        // the click.
        if (!p.Drag || (position - p.Event.PressPosition).Length() < DragThreshold)
            return;
        p.Dragging = true;
        p.ClickEligible = false;  // a drag that starts takes the pending click
        const PointerEventData event = p.Event;
        const Handle<Component> drag = p.Drag;
        if (auto* h = Live<IDragHandler>(drag))
            h->OnBeginDrag(event);
        // OnBeginDrag may have ended this pointer, which would leave the old iterator dangling, so
        // it is looked up again.
        it = _pointers.find(pointerId);
        if (it == _pointers.end())
            return;
    }
    const PointerEventData event = it->second.Event;
    if (auto* h = Live<IDragHandler>(it->second.Drag))
        h->OnDrag(event);
}

void PointerRouter::Up(int pointerId, Vector2 position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    Pointer p = it->second;
    _pointers.erase(it);
    Release(p, position, true);
}

void PointerRouter::CancelAll() {
    // Moved out first, so that handlers which press or cancel meanwhile change the member map and
    // not the one being walked.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [id, p] : pointers)
        Release(p, p.Event.Position, false);
}

bool PointerRouter::IsCovered(const Pointer& p) const {
    const ModalStack::Layer* top = _layers ? _layers->TopLayer() : nullptr;
    if (!top)
        return false;
    // One handler outside the top layer is enough to end the pointer; empty slots do not count.
    for (const Handle<Component>* h : {&p.Press, &p.Release, &p.Click, &p.Drag})
        if (*h && !ModalStack::Allows(&(*h)->Object(), top))
            return true;
    return false;
}

void PointerRouter::CancelCovered() {
    // Collected before any release goes out, because handlers could change the map during the
    // walk.
    std::vector<Pointer> covered;
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (IsCovered(it->second)) {
            covered.push_back(it->second);
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }
    for (Pointer& p : covered)
        Release(p, p.Event.Position, false);
}

void PointerRouter::Release(Pointer& p, Vector2 position, bool allowClick) {
    p.Event.Delta = position - p.Event.Position;
    p.Event.Position = position;
    const PointerEventData event = p.Event;
    if (auto* h = Live<IPointerUpHandler>(p.Release))
        h->OnPointerUp(event);
    if (p.Dragging) {
        if (auto* h = Live<IDragHandler>(p.Drag))
            h->OnEndDrag(event);
        return;
    }
    if (!allowClick || !p.ClickEligible || !p.Click)
        return;
    // Released over the same handler that was pressed.
    if (FindHandler<IPointerClickHandler>(_raycaster(position)) != p.Click.Get())
        return;
    if (auto* h = Live<IPointerClickHandler>(p.Click))
        h->OnPointerClick(event);
}

}  // namespace Engine
