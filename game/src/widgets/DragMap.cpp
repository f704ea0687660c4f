/*
 * Pans MapTransform with the pointer and lets it glide after release. OnBeginDrag records where
 * pointer and map started, OnDrag places the map from the difference and measures Speed, and
 * OnEndDrag starts Inertia, which uses that Speed up. All movement goes through SetPosition. While
 * IsTutorial is set the three handlers return at once.
 */
#include "game/src/widgets/DragMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/src/state/GameData.h"

namespace Gravlen {

namespace {
float ClampAxis(float InValue, float InRange) {
    // std::clamp needs its low bound not above the high one, which a negative range would break.
    return InRange < 0.0f ? 0.0f : std::clamp(InValue, -InRange, InRange);
}
float Length(Engine::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

void DragMap::Read(Engine::FieldReader& fields) {
    fields.Required("MapTransform", MapTransform);
}

void DragMap::Start() {
    if (auto* ui = GetWorld().GetSystem<Engine::UiSystem>())
        ScaleRatio = ui->PointerUnit();
    const Engine::Vector2 size = MapTransform->Size();
    VerticalRange = std::max(0.0f, size.y / 2.0f);
    HorizontalRange = std::max(0.0f, size.x / 2.0f);
    if (GameData::TutorialIndex() == 0) {
        IsTutorial = true;
        GameData::TutorialEvent.Add(this, [this] { Callback(); });
    }
}

void DragMap::OnDestroy() {
    Unlock();
}

void DragMap::Callback() {
    if (IsTutorial && GameData::TutorialIndex() > 0)
        Unlock();
}

void DragMap::Unlock() {
    if (!IsTutorial)
        return;
    IsTutorial = false;
    GameData::TutorialEvent.Remove(this);
}

Engine::Vector3 DragMap::MapPosition() const {
    return MapTransform->Object().LocalPosition();
}

void DragMap::SetPosition(Engine::Vector2 InVector, float InHorizontalRange,
                          float InVerticalRange) {
    MapTransform->Object().SetLocalPosition(
        {ClampAxis(InVector.x, InHorizontalRange), ClampAxis(InVector.y, InVerticalRange), 0.0f});
}

void DragMap::OnBeginDrag(const Engine::PointerEventData& event) {
    if (IsTutorial)
        return;
    IsDrag = true;
    if (_inertia.IsRunning())
        StopRoutine(_inertia);
    BeginPosition = {event.Position.x * ScaleRatio, event.Position.y * ScaleRatio, 0.0f};
    StartPosition = MapPosition();
    OnDrag(event);
}

void DragMap::OnDrag(const Engine::PointerEventData& event) {
    if (IsTutorial)
        return;
    DragPosition = {event.Position.x, event.Position.y, 0.0f};
    // Taken before the move, so Speed measures what the map really did after clamping: pushing
    // against the limit gives 0.
    InitalPosition = MapPosition();
    // BeginPosition is already scaled, DragPosition is not. With ScaleRatio 2, a press at x 100
    // and the map at 30, moving to 110 gives 220 - 200 + 30 = 50.
    const Engine::Vector3 target = DragPosition * ScaleRatio - BeginPosition + StartPosition;
    SetPosition(target.XY(), HorizontalRange + Overscroll, VerticalRange + Overscroll);
    // Several pointer events can share a frame of no length: keep the last real speed.
    const float dt = GetWorld().Time().UnscaledDeltaTime();
    if (dt > 0.0f)
        Speed = (MapPosition() - InitalPosition) * (1.0f / dt);
}

void DragMap::OnEndDrag(const Engine::PointerEventData& /*event*/) {
    if (IsTutorial)
        return;
    IsDrag = false;
    if (_inertia.IsRunning())
        StopRoutine(_inertia);
    _inertia = StartRoutine(Inertia());
}

Engine::Routine DragMap::Inertia() {
    do {
        // Damped once per frame: 1000 falls to 900, then 810, and drops below the stop speed on
        // the 22nd pass.
        Speed = Speed * InertiaDamping;
        const float dt = GetWorld().Time().UnscaledDeltaTime();
        // No Overscroll here, so a map let go past its limit is back within range on the first
        // step.
        SetPosition((MapPosition() + Speed * dt).XY(), HorizontalRange, VerticalRange);
        co_await Engine::NextFrame{};
    } while (Length(Speed) > InertiaStopSpeed && !IsDrag);
}

}  // namespace Gravlen
