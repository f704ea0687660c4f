#include "game/src/GameComponents.h"

namespace Gravlen {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // Each area adds its registrations here: registry.Register<Truck>("Truck");
    (void)registry;
}

}  // namespace Gravlen
