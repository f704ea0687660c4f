/*
 * Scrolls a list of rows by drag, fling, wheel and keys, and opens it at the row of the language
 * in use. Movement goes through SetPosition, which holds the list between its ends and lets a drag
 * or fling overshoot them a little. Start measures the range and the bottom end on which those
 * limits rest. A drag leaves its last speed in Speed, and Inertia carries the list on from there
 * after the release.
 */
#include "game/src/preset/DragPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/src/localisation/LanguageTable.h"
#include "game/src/preset/PresetManager.h"
#include "platform/DeviceInfo.h"

namespace Gravlen {

void DragPanel::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("ButtonList", ButtonList);
    fields.Required("PanelTransform", PanelTransform);
    fields.Asset("ButtonSprite", ButtonSprite);
}

// The first source that exists decides: the stored language, then the PresetManager, then the
// device's language. A bad value from it gives row 0, and the next source is not tried.
int DragPanel::StartingRow() const {
    int row = 0;
    if (auto* settings = GetWorld().Settings(); settings && settings->HasKey("Language")) {
        row = settings->GetInt("Language");
    } else if (auto* manager = FindFirstObjectByType<PresetManager>()) {
        row = manager->GetContentIndex(0);
    } else {
        row = GetContentIndex(Platform::DeviceFacts::FromSystem().SystemLanguage, 0);
    }
    // A stored value is outside data: a row that does not exist opens the list at the top.
    return row >= 0 && row < static_cast<int>(ButtonList.size()) ? row : 0;
}

void DragPanel::Start() {
    if (auto* ui = GetWorld().GetSystem<Engine::UiSystem>())
        ScaleRatio = ui->PointerUnit();
    const int row = StartingRow();
    // The first row's height above the origin is the range, and the list opens at minus the chosen
    // row's y. With rows at 120, 60, 0, -60 and -120 the range is 120, and the fourth row opens
    // the list at 60.
    PanelRange = ButtonList.front()->Object().LocalPosition().y;
    const auto& chosen = ButtonList[static_cast<std::size_t>(row)];
    PanelPosition = {0.0f, -chosen->Object().LocalPosition().y};
    PanelTransform->Object().SetLocalPosition({PanelPosition.x, PanelPosition.y, 0.0f});
    if (auto* image = chosen->GetComponent<Engine::Image>(); image && ButtonSprite)
        image->Picture = ButtonSprite;
    FindBottomEnd();
    // A row chosen near the end opens with the list at its end, not past it.
    SetPosition(PanelY(), PanelRange);
}

void DragPanel::FindBottomEnd() {
    const auto* viewport = GetComponent<Engine::RectTransform>();
    if (!viewport)
        return;
    // Canvas space: raising the list by d raises its last row by d.
    const float viewportBottom = viewport->Current().CanvasBounds().Y;
    const float lastBottom = ButtonList.back()->Current().CanvasBounds().Y;
    // The list must rise by the gap between the two bottoms. At 20, with the viewport's bottom at
    // -200 and the last row's at -260, the end is 80.
    _bottomEnd = PanelY() + viewportBottom - lastBottom;
}

float DragPanel::BottomEnd() const {
    // A list short enough to fit would have its bottom end above its top end; both then become the
    // top end, which keeps the bounds of clamp in order.
    return std::max(TopEnd(), std::min(PanelRange, _bottomEnd));
}

void DragPanel::OnEnable() {
    _keys.Owner = &Object();
    _keys.Enable(GetWorld());
    // The listener holds a bare this, so OnDisable must remove it.
    _keysListener = _keys.AddPerformed([this](const Engine::InputActionContext& context) {
        // The control's name gives the step: PageDown moves by 4 rows, PageUp by -4, and a name
        // without Page by one row.
        const bool page = context.Control.find("Page") != std::string::npos;
        const bool down = context.Control.ends_with("Down");
        ScrollRows((down ? 1.0f : -1.0f) * (page ? 4.0f : 1.0f));
    });
}

void DragPanel::OnDisable() {
    _keys.RemovePerformed(_keysListener);
    _keys.Disable();
}

// Measured between two rows, so that any gap between them counts; a single row has only its own
// height.
float DragPanel::RowStep() const {
    if (ButtonList.size() >= 2)
        return std::abs(ButtonList[0]->Object().LocalPosition().y -
                        ButtonList[1]->Object().LocalPosition().y);
    return ButtonList[0]->Height();
}

void DragPanel::ScrollRows(float InRows) {
    if (IsDrag)
        return;
    // A fling still running would move the list away again in its next frame.
    if (_inertia.IsRunning())
        StopRoutine(_inertia);
    Speed = 0.0f;
    SetPosition(std::clamp(PanelY() + InRows * RowStep(), TopEnd(), BottomEnd()), PanelRange);
}

void DragPanel::OnScroll(const Engine::PointerEventData& /*event*/, Engine::Vector2 InDelta) {
    // The wheel turned away from the user shows the rows above.
    ScrollRows(-InDelta.y);
}

float DragPanel::PanelY() const {
    return PanelTransform->Object().LocalPosition().y;
}

void DragPanel::SetPosition(float InValue, float InRange) {
    const float range = std::max(InRange, 0.0f);
    // The bottom end keeps the overscroll the range allows beyond the list's own range.
    const float bottom = std::clamp(_bottomEnd + (range - PanelRange), -range, range);
    // With PanelRange 120 and a bottom end of 80, InRange 120 allows -120 to 80, and InRange 170
    // allows -170 to 130.
    const float y = std::clamp(InValue, -range, std::max(bottom, -range));
    PanelPosition.y = y;
    PanelTransform->Object().SetLocalPosition({PanelPosition.x, y, 0.0f});
}

void DragPanel::OnBeginDrag(const Engine::PointerEventData& event) {
    IsDrag = true;
    BeginPosition = event.Position.y;
    StartPosition = PanelY();
    OnDrag(event);
}

void DragPanel::OnDrag(const Engine::PointerEventData& event) {
    InitalPosition = PanelY();
    // Placed by the whole way since the drag began, not by the last step, so the list meets the
    // pointer again after being held at a limit.
    SetPosition((event.Position.y - BeginPosition) * ScaleRatio + StartPosition,
                PanelRange + Overscroll);
    const float dt = GetWorld().Time().UnscaledDeltaTime();
    // Taken from the distance the list really moved, so one held at its limit has no speed; a
    // frame time of zero must not be divided by.
    Speed = dt > 0.0f ? (PanelY() - InitalPosition) / dt : 0.0f;
}

void DragPanel::OnEndDrag(const Engine::PointerEventData& /*event*/) {
    IsDrag = false;
    // Two routines at once would both move the list.
    if (_inertia.IsRunning())
        StopRoutine(_inertia);
    _inertia = StartRoutine(Inertia());
}

Engine::Routine DragPanel::Inertia() {
    auto beyond = [this](float y) { return y < TopEnd() || y > BottomEnd(); };
    do {
        const float dt = GetWorld().Time().UnscaledDeltaTime();
        Speed *= InertiaDamping;
        float y = PanelY() + Speed * dt;
        if (beyond(y)) {
            // Past an end: the fling stops and the list eases back to the end.
            const float end = std::clamp(y, TopEnd(), BottomEnd());
            // The part beyond the end shrinks by the same share in equal times, whatever the frame
            // rate. It would only come near zero, so under half a unit the list is put on the end
            // and the loop can finish.
            y = end + (y - end) * std::exp(-SpringRate * dt);
            if (std::abs(y - end) < 0.5f)
                y = end;
            Speed = 0.0f;
        }
        SetPosition(y, PanelRange + Overscroll);
        co_await Engine::NextFrame{};
    } while ((std::abs(Speed) > InertiaStopSpeed || beyond(PanelY())) && !IsDrag);
}

}  // namespace Gravlen
