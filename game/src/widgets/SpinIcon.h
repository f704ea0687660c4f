#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// Turns an icon clockwise at 200 degrees a second of game time.
class SpinIcon : public Engine::Component {
public:
    static constexpr float DegreesPerSecond = -200.0f;

    Engine::Handle<Engine::RectTransform> IconTransform;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Gravlen
