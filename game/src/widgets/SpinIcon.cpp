/*
 * Adds each frame's share of the turn to the object's local rotation, so a 1/60 s frame turns it
 * about -3.33 degrees.
 */
#include "game/src/widgets/SpinIcon.h"

#include "engine/core/World.h"

namespace Gravlen {

void SpinIcon::Start() {
    IconTransform = Engine::Handle<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
}

void SpinIcon::Update() {
    Object().SetLocalRotation(Object().LocalRotation() +
                              DegreesPerSecond * GetWorld().Time().DeltaTime());
}

}  // namespace Gravlen
