#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class World;
}

namespace Gravlen {

// The orthographic half-height for a screen: 5 units, or on screens wider than 2.02 : 1 as
// much as keeps the half-width at 10 units (rounded to hundredths, halves to even).
float OrthographicSize(int InWidth, int InHeight);
// The screen's size in pixels as the world sees it (1280 x 720 without a screen).
void ScreenPixels(Engine::World& InWorld, int& InWidth, int& InHeight);

// Sizes the camera on its object once, when created.
class ScreenManager : public Engine::Component {
public:
    float SizeCount = 0.0f;

protected:
    void Awake() override;
};

// A fixed scene's camera that shows the whole width of its play area on every screen shape:
// at least MinSize of half-height, more on screens narrower than the area, the extra going
// to the sky above, since the view's bottom edge stays at Bottom.
class AreaCamera : public Engine::Component {
public:
    float AreaLeft = -10.0f;
    float AreaRight = 10.0f;
    float Bottom = -5.0f;
    float MinSize = 5.0f;

    // The half-height that fits the area's width on a screen of that shape.
    float FittedSize(int InWidth, int InHeight) const;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    // A window resized (or a device turned) fits the area again.
    void LateUpdate() override;

private:
    void Fit();

    int _width = 0;
    int _height = 0;
};

// The drive camera: follows the truck's x exactly and its y smoothly, looking ahead or back
// by Offset.x. It sits in the trip session's controls pack, so it is shown again in every
// drive scene, where it starts level with the truck's start pose.
class TruckCamera : public Engine::Component {
public:
    static constexpr Engine::Vector3 StartOffset{0.0f, -0.2f, -10.0f};

    Engine::Vector3 Offset = StartOffset;
    Engine::Handle<Engine::GameObject> CameraCache;
    Engine::Handle<Engine::GameObject> TargetCache;
    Engine::Vector3 VectorCache;
    float ScreenSize = 0.0f;
    bool IsPreset = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
};

// The drive screen's drag area: dragging looks ahead (up to 5 units) or back (5, or 10 with
// a trailer); a tap tells a waiting tutorial step.
class CameraOffset : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IDragHandler {
public:
    static constexpr float AheadRange = 5.0f;

    Engine::Handle<TruckCamera> VehicleCameraScript;
    Engine::Vector3 PointerPosition;
    float ScaleRatio = 1.0f / 70.0f;
    float OffsetValue = 0.0f;
    float ViewRange = -5.0f;

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;
    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
};

}  // namespace Gravlen
