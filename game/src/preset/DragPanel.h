#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The first screen's language list: a column of rows, row i choosing table i, scrolled by
// dragging with a little inertia, by the mouse wheel and by the arrow keys. It opens at the
// row of the last choice. It ends where its last row reaches the bottom of its viewport (its
// own rectangle), and a list dragged past either end springs back.
class DragPanel : public Engine::Component,
                  public Engine::IDragHandler,
                  public Engine::IScrollHandler {
public:
    static constexpr float InertiaDamping = 0.9f;
    static constexpr float InertiaStopSpeed = 100.0f;
    static constexpr float Overscroll = 100.0f;
    // How fast a list past its end eases back, per second.
    static constexpr float SpringRate = 14.0f;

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
    // One wheel step or arrow key moves the list by a row.
    void OnScroll(const Engine::PointerEventData& event, Engine::Vector2 InDelta) override;
    void ScrollRows(float InRows);
    // The list's y at its top and at its bottom end.
    float TopEnd() const { return -PanelRange; }
    float BottomEnd() const;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Inertia();
    float PanelY() const;
    float RowStep() const;
    // Where the list would end for the rows and viewport as laid out now.
    void FindBottomEnd();

    Engine::RoutineHandle _inertia;
    float _bottomEnd = std::numeric_limits<float>::infinity();
    Engine::InputAction _keys{
        "ScrollLanguages",
        {"Keyboard/Up", "Keyboard/Down", "Keyboard/PageUp", "Keyboard/PageDown"}};
    int _keysListener = 0;
};

}  // namespace Gravlen
