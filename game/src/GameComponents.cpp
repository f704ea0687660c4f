#include "game/src/GameComponents.h"

#include "game/src/audio/ClickSound.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/camera/Cameras.h"
#include "game/src/critters/Beacon.h"
#include "game/src/critters/Beatle.h"
#include "game/src/critters/BeatleManager.h"
#include "game/src/drive/DriveButton.h"
#include "game/src/drive/GearboxControl.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/TextContent.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/preset/DragPanel.h"
#include "game/src/preset/PresetButton.h"
#include "game/src/preset/PresetManager.h"
#include "game/src/state/GameDataManager.h"
#include "game/src/story/Story.h"
#include "game/src/story/StoryButton.h"
#include "game/src/story/StoryManager.h"
#include "game/src/track/Parallax.h"
#include "game/src/track/TrackManager.h"
#include "game/src/track/TrackSign.h"
#include "game/src/trip/TowTruck.h"
#include "game/src/trip/TruckManager.h"
#include "game/src/truck/DriveTestPilot.h"
#include "game/src/truck/Reposition.h"
#include "game/src/truck/Trailer.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckWheel.h"
#include "game/src/widgets/ButtonInKey.h"
#include "game/src/widgets/Confirmer.h"
#include "game/src/widgets/Scoreboard.h"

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
    registry.Register<SoundManager>("SoundManager");
    registry.Register<ClickSound>("ClickSound");
    registry.Register<TextContent>("TextContent");
    registry.Register<PresetManager>("PresetManager");
    registry.Register<PresetButton>("PresetButton");
    registry.Register<DragPanel>("DragPanel");
    registry.Register<Story>("Story");
    registry.Register<StoryButton>("StoryButton");
    registry.Register<StoryManager>("StoryManager");
    // The drive: cab, trip session, tow service and cameras.
    registry.Register<TruckControl>("TruckControl");
    registry.Register<GearboxControl>("GearboxControl");
    registry.Register<DriveButton>("DriveButton");
    registry.Register<PedalButton>("PedalButton");
    registry.Register<TruckManager>("TruckManager");
    registry.Register<TowTruck>("TowTruck");
    registry.Register<TowTruckWheel>("TowTruckWheel");
    registry.Register<ScreenManager>("ScreenManager");
    registry.Register<TruckCamera>("TruckCamera");
    registry.Register<CameraOffset>("CameraOffset");
    // Critters and scenery lights
    registry.Register<Beatle>("Beatle");
    registry.Register<BeatleManager>("BeatleManager");
    registry.Register<Beacon>("Beacon");

    // Screen widgets.
    registry.Register<ButtonInKey>("ButtonInKey");
    registry.Register<Confirmer>("Confirmer");
    registry.Register<Scoreboard>("Scoreboard");
}

}  // namespace Gravlen
