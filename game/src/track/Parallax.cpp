/*
 * Moves a background layer after the camera each frame and swaps its two tiles ahead or behind as
 * the camera passes them. Awake records the layer's starting height, and FindCamera is retried
 * from LateUpdate until there is a main camera. The layer is placed before the tiles are compared,
 * since their world positions move with it.
 */
#include "game/src/track/Parallax.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/src/track/ParallaxTiles.h"

namespace Gravlen {

void Parallax::Read(Engine::FieldReader& fields) {
    fields.Field("ParallaxRatio", ParallaxRatio);
    // A background of one piece gives no tiles to leapfrog (the plain sceneries).
    fields.Reference("TransformLeft", TransformLeft);
    fields.Reference("TransformRight", TransformRight);
}

void Parallax::Awake() {
    BackgroundTransform = &Object();
    BackgroundPosition = Object().Position();
    Offset = BackgroundPosition.y;
    FindCamera();
}

bool Parallax::FindCamera() {
    if (TargetTransform) {
        return true;
    }
    auto* render = GetWorld().GetSystem<Engine::RenderSystem>();
    Engine::Camera* camera = render ? render->MainCamera() : nullptr;
    if (!camera) {
        return false;
    }
    TargetTransform = &camera->Object();
    // Makes up for the layer's lag at the first sight of the camera. With ratio 0.5 and the camera
    // at x 20 the layer goes to 10, so the tiles need another 10 to lie around the camera. The
    // early return above keeps the shift from adding up every frame.
    const float shift = (1.0f - ParallaxRatio) * TargetTransform->Position().x;
    for (Engine::GameObject* tile : {TransformLeft.Get(), TransformRight.Get()}) {
        if (tile) {
            Engine::Vector3 p = tile->LocalPosition();
            p.x += shift;
            tile->SetLocalPosition(p);
        }
    }
    return true;
}

void Parallax::LateUpdate() {
    if (!FindCamera()) {
        return;
    }
    const Engine::Vector3 camera = TargetTransform->Position();
    BackgroundPosition = {ParallaxRatio * camera.x, Offset + camera.y, BackgroundPosition.z};
    Object().SetPosition(BackgroundPosition);

    Engine::GameObject* left = TransformLeft.Get();
    Engine::GameObject* right = TransformRight.Get();
    if (!left || !right) {
        return;
    }
    Engine::Vector3 l = left->Position();
    Engine::Vector3 r = right->Position();
    const float oldLeft = l.x;
    const float oldRight = r.x;
    // Compares world x, as the camera's is; at most one tile changes, and just that one is written
    // back.
    ParallaxTiles::Leapfrog(camera.x, l.x, r.x, IsReverse);
    if (l.x != oldLeft) {
        left->SetPosition(l);
    }
    if (r.x != oldRight) {
        right->SetPosition(r);
    }
}

}  // namespace Gravlen
