#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Gravlen {

class TruckControl;

// The H-gate gear lever's handle: dragged along the slot and into one of four gates, it
// moves the cab's selector; released in the slot it springs back to the last gate.
class GearboxControl : public Engine::Component, public Engine::IDragHandler {
public:
    static constexpr float GateX = 24.0f;
    static constexpr float GateY = 20.0f;
    static constexpr float SlotEdge = 20.0f;

    Engine::Handle<TruckControl> VehicleControllerScript;
    Engine::Handle<Engine::GameObject> HandleTransform;
    Engine::Vector2 HandlePosition;
    Engine::Vector2 BeginPosition;
    Engine::Vector2 DragPosition;
    Engine::Vector2 NewPosition;
    Engine::Vector2 LastPosition;
    float ScaleRatio = 1.0f;

    // Where a handle dragged to DragPosition stands while held.
    static Engine::Vector2 HeldAt(Engine::Vector2 InDrag);
    // The gate a handle released at drag falls into: its position and selector value; false
    // when released in the slot between the gates.
    static bool GateAt(Engine::Vector2 InDrag, Engine::Vector2& InGate, int& InSelector);
    // Puts the handle into the gate of a selector value, as a drag there would.
    void MoveTo(int InSelector);

    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    Engine::Vector2 HandleAt() const;
    void SetHandle(Engine::Vector2 InPosition);
};

}  // namespace Gravlen
