/*
 * Moves the gear lever's handle with the pointer and passes the chosen gate to the cab. While
 * dragged, the handle is confined to the H by HeldAt; on release GateAt decides whether it falls
 * into a gate. LastPosition remembers the last gate for a release in the slot, and pointer
 * positions are scaled by ScaleRatio first.
 */
#include "game/src/drive/GearboxControl.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/src/drive/TruckControl.h"

namespace Gravlen {

void GearboxControl::Read(Engine::FieldReader& fields) {
    fields.Required("VehicleControllerScript", VehicleControllerScript);
    // Left out, the lever moves its own object.
    fields.Reference("HandleTransform", HandleTransform);
}

void GearboxControl::Awake() {
    if (!HandleTransform)
        HandleTransform = &Object();
    if (auto* ui = GetWorld().GetSystem<Engine::UiSystem>())
        ScaleRatio = ui->PointerUnit();
    // Until a gate is chosen, a release in the slot returns the handle here.
    LastPosition = HandleAt();
}

Engine::Vector2 GearboxControl::HandleAt() const {
    return HandleTransform->LocalPosition().XY();
}

void GearboxControl::SetHandle(Engine::Vector2 InPosition) {
    NewPosition = InPosition;
    HandleTransform->SetLocalPosition({InPosition.x, InPosition.y, 0.0f});
}

// A drag to (30, 35) is held at (24, 20), one to (10, 15) at (10, 0).
Engine::Vector2 GearboxControl::HeldAt(Engine::Vector2 InDrag) {
    if (InDrag.x > SlotEdge)
        return {GateX, std::clamp(InDrag.y, -GateY, GateY)};
    if (InDrag.x < -SlotEdge)
        return {-GateX, std::clamp(InDrag.y, -GateY, GateY)};
    return {InDrag.x, 0.0f};
}

// A release at (25, 0) gives the gate (24, -20) and selector 2. On false both outputs are left
// untouched.
bool GearboxControl::GateAt(Engine::Vector2 InDrag, Engine::Vector2& InGate, int& InSelector) {
    // A y of exactly 0 counts as down.
    const bool up = InDrag.y > 0.0f;
    if (InDrag.x > SlotEdge) {
        InGate = {GateX, up ? GateY : -GateY};
        InSelector = up ? 1 : 2;
        return true;
    }
    if (InDrag.x < -SlotEdge) {
        InGate = {-GateX, up ? GateY : -GateY};
        InSelector = up ? 0 : 3;
        return true;
    }
    return false;
}

void GearboxControl::MoveTo(int InSelector) {
    const float x = InSelector == 1 || InSelector == 2 ? GateX : -GateX;
    const float y = InSelector == 0 || InSelector == 1 ? GateY : -GateY;
    SetHandle({x, y});
    LastPosition = NewPosition;
    VehicleControllerScript->SetSelector(InSelector);
}

void GearboxControl::OnBeginDrag(const Engine::PointerEventData& event) {
    BeginPosition = event.Position * ScaleRatio;
    HandlePosition = HandleAt();
    OnDrag(event);
}

void GearboxControl::OnDrag(const Engine::PointerEventData& event) {
    // Measured from the start of the drag, not from the confined handle, so the clamping does not
    // add up over a drag.
    DragPosition = HandlePosition + event.Position * ScaleRatio - BeginPosition;
    SetHandle(HeldAt(DragPosition));
}

void GearboxControl::OnEndDrag(const Engine::PointerEventData& event) {
    DragPosition = HandlePosition + event.Position * ScaleRatio - BeginPosition;
    Engine::Vector2 gate;
    int selector = 0;
    // The cab is not told, so its selector and gear stay as they were.
    if (!GateAt(DragPosition, gate, selector)) {
        SetHandle(LastPosition);
        return;
    }
    SetHandle(gate);
    LastPosition = gate;
    VehicleControllerScript->SetSelector(selector);
}

}  // namespace Gravlen
