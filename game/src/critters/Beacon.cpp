/*
 * Advances a phase each frame and derives the object's scale and x position from it.
 */
#include "game/src/critters/Beacon.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"

namespace Gravlen {

void Beacon::Read(Engine::FieldReader& fields) {
    fields.Field("Countdown", Countdown);
}

void Beacon::Start() {
    LightTransform = &Object();
    const Engine::Vector2 scale = LightTransform->LocalScale();
    LightSize = Engine::Vector3(scale.x, scale.y, 1.0f);
    LightPosition = LightTransform->LocalPosition();
}

void Beacon::Update() {
    if (!LightTransform)
        return;
    Countdown += 2.0f * GetWorld().Time().DeltaTime();
    if (Countdown > 1.0f)
        Countdown = -1.0f;
    // A parabola over the phase: -1 gives 0, 0 gives 1 and 0.5 gives 0.75, so the jump from 1 back
    // to -1 happens at size 0.
    const float size = 1.0f - Countdown * Countdown;
    LightSize.x = size;
    LightSize.y = size;
    LightTransform->SetLocalScale({LightSize.x, LightSize.y});
    LightPosition.x = 0.04f * Countdown;
    LightTransform->SetLocalPosition(LightPosition);
}

}  // namespace Gravlen
