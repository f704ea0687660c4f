#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// A scenery light that swells from nothing to full size and back about once a second while
// drifting a little along x.
class Beacon : public Engine::Component {
public:
    Engine::GameObject* LightTransform = nullptr;
    Engine::Vector3 LightSize;
    Engine::Vector3 LightPosition;
    float Countdown = 0.0f;  // pulse phase, -1..1

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Gravlen
