#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The first screen's language list: a column of rows, row i choosing table i, scrolled by
// dragging with a little inertia. It opens at the row of the last choice.
class DragPanel : public Engine::Component, public Engine::IDragHandler {
public:
    static constexpr float InertiaDamping = 0.9f;
    static constexpr float InertiaStopSpeed = 100.0f;
    static constexpr float Overscroll = 100.0f;

    std::vector<Engine::Handle<Engine::RectTransform>> ButtonList;
    Engine::Handle<Engine::RectTransform> PanelTransform;
    std::shared_ptr<Engine::Sprite> ButtonSprite;
    Engine::Vector2 PanelPosition;
    float ScaleRatio = 1.0f;
    float BeginPosition = 0.0f;
    float StartPosition = 0.0f;
    float InitalPosition = 0.0f;
    float PanelRange = 0.0f;
    float Speed = 0.0f;
    bool IsDrag = false;

    void SetPosition(float InValue, float InRange);
    // The row the list opens at: the stored choice, else the system language's table.
    int StartingRow() const;

    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;

private:
    Engine::Routine Inertia();
    float PanelY() const;

    Engine::RoutineHandle _inertia;
};

}  // namespace Gravlen
