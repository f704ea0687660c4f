#pragma once

#include "engine/core/Component.h"

namespace Gravlen {

// A background layer that follows the camera by a share of its x movement, with two tiles
// that leapfrog so the view never runs off their edge.
class Parallax : public Engine::Component {
public:
    float ParallaxRatio = 0.5f;  // 1 keeps the layer fixed on screen, 0 fixes it to the world
    Engine::Handle<Engine::GameObject> TransformLeft;
    Engine::Handle<Engine::GameObject> TransformRight;
    bool IsReverse = false;
    Engine::Handle<Engine::GameObject> BackgroundTransform;
    Engine::Handle<Engine::GameObject> TargetTransform;
    Engine::Vector3 BackgroundPosition;
    float Offset = 0.0f;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool FindCamera();
};

}  // namespace Gravlen
