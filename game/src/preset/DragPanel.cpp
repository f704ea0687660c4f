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
    fields.References("ButtonList", ButtonList);
    fields.Reference("PanelTransform", PanelTransform);
    fields.Asset("ButtonSprite", ButtonSprite);
}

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
    if (ButtonList.empty() || !PanelTransform)
        return;
    const int row = StartingRow();
    const auto& first = ButtonList.front();
    PanelRange = first ? first->Object().LocalPosition().y : 0.0f;
    const auto& chosen = ButtonList[static_cast<std::size_t>(row)];
    if (!chosen)
        return;
    PanelPosition = {0.0f, -chosen->Object().LocalPosition().y};
    PanelTransform->Object().SetLocalPosition({PanelPosition.x, PanelPosition.y, 0.0f});
    if (auto* image = chosen->GetComponent<Engine::Image>(); image && ButtonSprite)
        image->Picture = ButtonSprite;
}

float DragPanel::PanelY() const {
    return PanelTransform ? PanelTransform->Object().LocalPosition().y : 0.0f;
}

void DragPanel::SetPosition(float InValue, float InRange) {
    const float range = std::max(InRange, 0.0f);
    const float y = std::clamp(InValue, -range, range);
    PanelPosition.y = y;
    if (PanelTransform)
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
    SetPosition((event.Position.y - BeginPosition) * ScaleRatio + StartPosition,
                PanelRange + Overscroll);
    const float dt = GetWorld().Time().UnscaledDeltaTime();
    Speed = dt > 0.0f ? (PanelY() - InitalPosition) / dt : 0.0f;
}

void DragPanel::OnEndDrag(const Engine::PointerEventData& /*event*/) {
    IsDrag = false;
    if (_inertia.IsRunning())
        StopRoutine(_inertia);
    _inertia = StartRoutine(Inertia());
}

Engine::Routine DragPanel::Inertia() {
    do {
        Speed *= InertiaDamping;
        SetPosition(PanelY() + Speed * GetWorld().Time().UnscaledDeltaTime(), PanelRange);
        co_await Engine::NextFrame{};
    } while (std::abs(Speed) > InertiaStopSpeed && !IsDrag);
}

}  // namespace Gravlen
