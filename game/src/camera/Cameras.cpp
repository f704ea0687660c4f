/*
 * Sizes and moves the game's orthographic cameras from the screen's shape, and turns drags into a
 * look-ahead for the drive camera. The fixed cameras take the pixel size from one shared lookup
 * and derive a half-height from it. The drive camera rebuilds its position every frame from a
 * smoothed follow point plus Offset, and the drag area changes only Offset.x, so dragging and
 * following never overwrite each other.
 */
#include "game/src/camera/Cameras.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"

namespace Gravlen {

// At 2400 x 1080 the aspect is 2.222, so 1000 / 2.222 = 450 and the result is 4.5, a half-width of
// 10. The size check also keeps a zero height out of the division.
float OrthographicSize(int InWidth, int InHeight) {
    if (InWidth <= 0 || InHeight <= 0)
        return 5.0f;
    const float aspect = static_cast<float>(InWidth) / static_cast<float>(InHeight);
    if (aspect > 2.02f)
        return std::nearbyint(1000.0f / aspect) / 100.0f;
    return 5.0f;
}

// The first system found wins, in the order UI, render target, device; the defaults stay when none
// exists.
void ScreenPixels(Engine::World& InWorld, int& InWidth, int& InHeight) {
    InWidth = 1280;
    InHeight = 720;
    if (auto* ui = InWorld.GetSystem<Engine::UiSystem>()) {
        InWidth = ui->ScreenWidth();
        InHeight = ui->ScreenHeight();
    } else if (auto* render = InWorld.GetSystem<Engine::RenderSystem>()) {
        InWidth = render->Target().Width();
        InHeight = render->Target().Height();
    } else if (auto* device = InWorld.GetSystem<Engine::DeviceSystem>()) {
        InWidth = device->Services().ScreenWidth();
        InHeight = device->Services().ScreenHeight();
    }
}

namespace {

float SizeCamera(Engine::Component& InSelf) {
    int width = 0, height = 0;
    ScreenPixels(InSelf.GetWorld(), width, height);
    const float size = OrthographicSize(width, height);
    if (auto* camera = InSelf.GetComponent<Engine::Camera>())
        camera->Size = size;
    return size;
}

}  // namespace

// With the default area 20 units wide, a 1024 x 768 screen gives 10 / 1.333 = 7.5, while screens
// of 2:1 or wider get MinSize.
float AreaCamera::FittedSize(int InWidth, int InHeight) const {
    if (InWidth <= 0 || InHeight <= 0)
        return MinSize;
    const float aspect = static_cast<float>(InWidth) / static_cast<float>(InHeight);
    return std::max(MinSize, (AreaRight - AreaLeft) / 2.0f / aspect);
}

void AreaCamera::Read(Engine::FieldReader& fields) {
    fields.Field("AreaLeft", AreaLeft);
    fields.Field("AreaRight", AreaRight);
    fields.Field("Bottom", Bottom);
    fields.Field("MinSize", MinSize);
}

void AreaCamera::Awake() {
    Fit();
}

void AreaCamera::LateUpdate() {
    int width = 0, height = 0;
    ScreenPixels(GetWorld(), width, height);
    if (width != _width || height != _height)
        Fit();
}

// Stores the pixel size that LateUpdate compares against. The centre sits at Bottom + size, so
// with Bottom -5 and size 7.5 it is at y 2.5 and the lower edge stays at -5.
void AreaCamera::Fit() {
    ScreenPixels(GetWorld(), _width, _height);
    const float size = FittedSize(_width, _height);
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->Size = size;
    const Engine::Vector3 at = Object().Position();
    Object().SetPosition({(AreaLeft + AreaRight) / 2.0f, Bottom + size, at.z});
}

void ScreenManager::Awake() {
    SizeCount = SizeCamera(*this);
}

void TruckCamera::Awake() {
    ScreenSize = SizeCamera(*this);
}

void TruckCamera::OnEnable() {
    // The first show is set up before the first frame (Start); later shows start over here.
    if (!IsPreset)
        return;
    Offset = StartOffset;
    Object().SetPosition(Offset);
    // Restarting the follow point here keeps the y smoothing from gliding in from where the last
    // drive ended.
    if (auto* truck = GameData::GetObject<Truck>())
        VectorCache = truck->StartPosition;
}

void TruckCamera::Start() {
    Offset = StartOffset;
    CameraCache = &Object();
    if (auto* truck = GameData::GetObject<Truck>()) {
        TargetCache = &truck->Object();
        VectorCache = truck->Object().Position();
    }
    IsPreset = true;
}

void TruckCamera::LateUpdate() {
    if (!TargetCache)
        return;
    const Engine::Vector3 target = TargetCache->Position();
    VectorCache.x = target.x;
    // Each frame closes 6% of the gap: 1 unit becomes 0.94 after one frame and about 0.54 after
    // ten.
    VectorCache.y += (target.y - VectorCache.y) * 0.06f;
    Object().SetPosition(VectorCache + Offset);
}

void CameraOffset::Read(Engine::FieldReader& fields) {
    fields.Required("VehicleCameraScript", VehicleCameraScript);
}

void CameraOffset::Awake() {
    int width = 0, height = 0;
    ScreenPixels(GetWorld(), width, height);
    ScaleRatio = Engine::CanvasScale::PointerUnitFor(width, height) / 70.0f;
    // Read once, so a trailer index that changes later does not widen the range.
    ViewRange = GameData::TrailerIndex <= 0 ? -AheadRange : -2.0f * AheadRange;
}

void CameraOffset::OnPointerDown(const Engine::PointerEventData& event) {
    PointerPosition = {event.Position.x, event.Position.y, 0.0f};
}

void CameraOffset::OnDrag(const Engine::PointerEventData& event) {
    // Dragging left looks ahead: from x 300 to 230 at a ratio of 1/70 adds 1 unit. PointerPosition
    // moves on even when the clamp holds, so turning back responds at once.
    OffsetValue = (PointerPosition.x - event.Position.x) * ScaleRatio;
    VehicleCameraScript->Offset.x =
        std::clamp(VehicleCameraScript->Offset.x + OffsetValue, ViewRange, AheadRange);
    PointerPosition = {event.Position.x, event.Position.y, 0.0f};
}

void CameraOffset::OnPointerClick(const Engine::PointerEventData& /*event*/) {
    if (!GameData::TutorialEvent.Empty())
        GameData::TutorialEvent.Raise();
}

}  // namespace Gravlen
