#include "game/src/GameComponents.h"

#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/GameDataManager.h"
#include "game/src/track/Parallax.h"
#include "game/src/track/TrackManager.h"
#include "game/src/track/TrackSign.h"
#include "game/src/truck/DriveTestPilot.h"
#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckWheel.h"

namespace Gravlen {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // Each area adds its registrations here: registry.Register<Truck>("Truck");
    registry.Register<Truck>("Truck");
    registry.Register<TruckWheel>("TruckWheel");
    registry.Register<Trailer>("Trailer");
    registry.Register<Reposition>("Reposition");
    registry.Register<ParticlesManager>("ParticlesManager");
    registry.Register<TrackManager>("TrackManager");
    registry.Register<TrackSign>("TrackSign");
    registry.Register<Parallax>("Parallax");
    registry.Register<DriveTestPilot>("DriveTestPilot");
    registry.Register<GameDataManager>("GameDataManager");
}

}  // namespace Gravlen
