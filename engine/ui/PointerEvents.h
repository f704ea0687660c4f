#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Camera;

// One pointer (a finger or the mouse) as the UI sees it; positions are screen pixels from
// the bottom left, y up.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    Vector2 Delta;  // since the previous event of this pointer
};

// Components take pointer events by implementing these; the UI looks for them on the object
// hit and then up its ancestors.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Goes to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and release on the same handler with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Drags go to the nearest object (from the one pressed, upwards) that handles them.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

// The mouse wheel over an object: delta is in wheel steps, y positive when the wheel turns
// away from the user (to see what lies above). Goes to the nearest handler upwards.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event, Vector2 delta) = 0;
};

// A per-element hit test on top of the rectangle test: false lets the pointer through to
// what lies below.
class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    // eventCamera is null for canvases drawn over the screen.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace Engine
