#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// Makes an image pulse: it shrinks by up to 5 units in width and height and grows back once
// a second of real time, so it goes on while the game stands still.
class PulseEffect : public Engine::Component {
public:
    static constexpr float PulseUnits = 5.0f;

    Engine::Handle<Engine::RectTransform> ImageTransform;
    Engine::Vector2 ImageSize{1.0f, 1.0f};
    float WidthRatio = 0.0f;
    float HeightRatio = 0.0f;
    float SizeRatio = 0.0f;

    // The pulse at a time in seconds: 0 at each whole second, 0.05 at each half.
    static float PulseAt(double InSeconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Gravlen
