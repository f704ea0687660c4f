#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponents.h"
#include "platform/EventList.h"

namespace Gravlen {

// Drag-to-pan with inertia for the route map: MapTransform moves with the pointer, up to
// 100 units past half its size while dragged, and glides on with falling speed once let go.
// Locked while the tutorial has not yet been skipped or completed, until the first tutorial
// event after that. Put it on a full-screen drag area under the map content.
class DragMap : public Engine::Component, public Engine::IDragHandler {
public:
    static constexpr float InertiaDamping = 0.9f;
    static constexpr float InertiaStopSpeed = 100.0f;
    static constexpr float Overscroll = 100.0f;

    Engine::Handle<Engine::RectTransform> MapTransform;
    Engine::Vector3 BeginPosition;
    Engine::Vector3 DragPosition;
    Engine::Vector3 StartPosition;
    Engine::Vector3 InitalPosition;
    Engine::Vector3 Speed;
    float ScaleRatio = 1.0f;
    float VerticalRange = 0.0f;
    float HorizontalRange = 0.0f;
    bool IsDrag = false;
    bool IsTutorial = false;

    void Callback();
    // Places the map at InVector, each axis clamped to ± its range; a negative range (no
    // room to move) keeps that axis centred.
    void SetPosition(Engine::Vector2 InVector, float InHorizontalRange, float InVerticalRange);

    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Inertia();
    Engine::Vector3 MapPosition() const;
    void Unlock();

    Engine::RoutineHandle _inertia;
};

}  // namespace Gravlen
