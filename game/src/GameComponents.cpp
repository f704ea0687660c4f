#include "game/src/GameComponents.h"

#include "game/src/audio/ClickSound.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/camera/Cameras.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/CargoPlatform.h"
#include "game/src/cargo/CraneMast.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderButton.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/critters/Beacon.h"
#include "game/src/critters/Beatle.h"
#include "game/src/critters/BeatleManager.h"
#include "game/src/drive/DriveButton.h"
#include "game/src/drive/GearboxControl.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/event/EventButton.h"
#include "game/src/event/EventGift.h"
#include "game/src/event/EventManager.h"
#include "game/src/garage/FerryDeck.h"
#include "game/src/garage/GarageButton.h"
#include "game/src/garage/GarageManager.h"
#include "game/src/garage/GarageVehicle.h"
#include "game/src/garage/UpgradeManager.h"
#include "game/src/layout/Tmp.h"
#include "game/src/localisation/TextContent.h"
#include "game/src/map/MapButton.h"
#include "game/src/map/Node.h"
#include "game/src/map/NodeManager.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/preset/DragPanel.h"
#include "game/src/preset/PresetButton.h"
#include "game/src/preset/PresetManager.h"
#include "game/src/startup/Bootstrap.h"
#include "game/src/startup/KelvaneManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/GameDataManager.h"
#include "game/src/state/GameState.h"
#include "game/src/story/Story.h"
#include "game/src/story/StoryButton.h"
#include "game/src/story/StoryManager.h"
#include "game/src/tasks/TaskManager.h"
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
#include "game/src/tutorial/Tutorial.h"
#include "game/src/tutorial/TutorialBlocker.h"
#include "game/src/tutorial/TutorialEvent.h"
#include "game/src/tutorial/TutorialLoader.h"
#include "game/src/tutorial/TutorialManager.h"
#include "game/src/tutorial/TutorialMap.h"
#include "game/src/widgets/BlackoutManager.h"
#include "game/src/widgets/ButtonInKey.h"
#include "game/src/widgets/Confirmer.h"
#include "game/src/widgets/ConfirmerButton.h"
#include "game/src/widgets/DragMap.h"
#include "game/src/widgets/PulseEffect.h"
#include "game/src/widgets/RaycastWindow.h"
#include "game/src/widgets/Scoreboard.h"
#include "game/src/widgets/SpinIcon.h"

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
    registry.Register<AreaCamera>("AreaCamera");
    registry.Register<ScreenManager>("ScreenManager");
    registry.Register<TruckCamera>("TruckCamera");
    registry.Register<CameraOffset>("CameraOffset");
    // Garage and upgrades.
    registry.Register<GarageManager>("GarageManager");
    registry.Register<UpgradeManager>("UpgradeManager");
    registry.Register<GarageTruck>("GarageTruck");
    registry.Register<GarageTrailer>("GarageTrailer");
    registry.Register<GarageVehicleWheel>("GarageVehicleWheel");
    registry.Register<GarageButton>("GarageButton");

    // Economy
    registry.Register<EconomicManager>("EconomicManager");
    // Cargo and the loading crane
    registry.Register<Cargo>("Cargo");
    registry.Register<CargoPlatform>("Platform");
    registry.Register<Loader>("Loader");
    registry.Register<CraneMast>("CraneMast");
    registry.Register<LoaderManager>("LoaderManager");
    registry.Register<LoaderButton>("LoaderButton");
    // Start-up.
    registry.Register<Bootstrap>("Bootstrap");
    registry.Register<KelvaneManager>("KelvaneManager");
    // Critters and scenery lights
    registry.Register<Beatle>("Beatle");
    registry.Register<BeatleManager>("BeatleManager");
    registry.Register<Beacon>("Beacon");
    // Gift event
    registry.Register<EventManager>("EventManager");
    registry.Register<EventGift>("EventGift");
    registry.Register<EventButton>("EventButton");
    // Tutorial
    registry.Register<TutorialManager>("TutorialManager");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<TutorialBlocker>("TutorialBlocker");
    registry.Register<TutorialEvent>("TutorialEvent");
    registry.Register<TutorialLoader>("TutorialLoader");
    registry.Register<TutorialMap>("TutorialMap");
    // Layout helper for developers
    registry.Register<Tmp>("Tmp");

    // Screen widgets.
    registry.Register<ButtonInKey>("ButtonInKey");
    registry.Register<Confirmer>("Confirmer");
    registry.Register<ConfirmerButton>("ConfirmerButton");
    registry.Register<Scoreboard>("Scoreboard");
    registry.Register<BlackoutManager>("BlackoutManager");
    registry.Register<FerryDeck>("FerryDeck");
    registry.Register<DragMap>("DragMap");
    registry.Register<PulseEffect>("PulseEffect");
    registry.Register<RaycastWindow>("RaycastWindow");
    registry.Register<SpinIcon>("SpinIcon");
    // Route map and tasks.
    registry.Register<Node>("Node");
    registry.Register<NodeManager>("NodeManager");
    registry.Register<TaskManager>("TaskManager");
    registry.Register<MapButton>("MapButton");
}

void ResetGameState() {
    GameState::Reset();
}

}  // namespace Gravlen
