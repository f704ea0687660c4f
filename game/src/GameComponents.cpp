/*
 * Ties the names used in scene and template files to the C++ classes that implement them, and
 * offers the reset of the game's static state. The program's entry point passes the registration
 * function to the host's Run, which supplies the registry to fill. Each line pairs a class, as the
 * template argument, with a string, and the two are independent of each other. The includes are
 * needed because the template calls use the component types themselves.
 */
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

// The string is what a scene or template file writes, so a C++ class can be renamed freely while
// its string stays, but a changed string must be changed in those files as well. A new component
// needs its header included above and a line here before a file can name it.
void RegisterGameComponents(Engine::ComponentRegistry& InRegistry) {
    // Each area adds its registrations here: registry.Register<Truck>("Truck");
    InRegistry.Register<Truck>("Truck");
    InRegistry.Register<TruckWheel>("TruckWheel");
    InRegistry.Register<Trailer>("Trailer");
    InRegistry.Register<Reposition>("Reposition");
    InRegistry.Register<ParticlesManager>("ParticlesManager");
    InRegistry.Register<TrackManager>("TrackManager");
    InRegistry.Register<TrackSign>("TrackSign");
    InRegistry.Register<Parallax>("Parallax");
    InRegistry.Register<DriveTestPilot>("DriveTestPilot");
    InRegistry.Register<GameDataManager>("GameDataManager");
    // The data under this name must list SoundList in the order of UiSound, click first and
    // refusal second, because PlayUiSound turns the enum value straight into an index. ClipList
    // holds clip names, not references.
    InRegistry.Register<SoundManager>("SoundManager");
    // Works only on an object that also has a Button; on any other object its Start adds no
    // listener.
    InRegistry.Register<ClickSound>("ClickSound");
    InRegistry.Register<TextContent>("TextContent");
    InRegistry.Register<PresetManager>("PresetManager");
    InRegistry.Register<PresetButton>("PresetButton");
    InRegistry.Register<DragPanel>("DragPanel");
    InRegistry.Register<Story>("Story");
    InRegistry.Register<StoryButton>("StoryButton");
    InRegistry.Register<StoryManager>("StoryManager");
    // The drive: cab, trip session, tow service and cameras.
    InRegistry.Register<TruckControl>("TruckControl");
    InRegistry.Register<GearboxControl>("GearboxControl");
    InRegistry.Register<DriveButton>("DriveButton");
    // No header above is named after this class, so it arrives through one of the other includes.
    // Look there before removing an include that seems to have no line here.
    InRegistry.Register<PedalButton>("PedalButton");
    InRegistry.Register<TruckManager>("TruckManager");
    InRegistry.Register<TowTruck>("TowTruck");
    // Like PedalButton, this type has no include of its own name.
    InRegistry.Register<TowTruckWheel>("TowTruckWheel");
    // This and the next three classes all come from Cameras.h. AreaCamera, ScreenManager and
    // TruckCamera each write the Size of the Camera on their own object, so two of them on one
    // object would compete for the same value.
    InRegistry.Register<AreaCamera>("AreaCamera");
    InRegistry.Register<ScreenManager>("ScreenManager");
    // Follows the Truck that GameData returns when Start runs; if there is none then, the camera
    // has no target and its LateUpdate leaves it where it is.
    InRegistry.Register<TruckCamera>("TruckCamera");
    // Its data must set VehicleCameraScript to a TruckCamera, as dragging writes that camera's
    // Offset directly.
    InRegistry.Register<CameraOffset>("CameraOffset");
    // Garage and upgrades.
    InRegistry.Register<GarageManager>("GarageManager");
    InRegistry.Register<UpgradeManager>("UpgradeManager");
    InRegistry.Register<GarageTruck>("GarageTruck");
    InRegistry.Register<GarageTrailer>("GarageTrailer");
    InRegistry.Register<GarageVehicleWheel>("GarageVehicleWheel");
    InRegistry.Register<GarageButton>("GarageButton");

    // Economy
    InRegistry.Register<EconomicManager>("EconomicManager");
    // Cargo and the loading crane
    InRegistry.Register<Cargo>("Cargo");
    // The one entry whose string differs from its class: files write "Platform" for CargoPlatform.
    // Its PlatformIndex must be neither 0 nor 1, since those values mean free and held in a
    // Cargo's status.
    InRegistry.Register<CargoPlatform>("Platform");
    InRegistry.Register<Loader>("Loader");
    InRegistry.Register<CraneMast>("CraneMast");
    InRegistry.Register<LoaderManager>("LoaderManager");
    InRegistry.Register<LoaderButton>("LoaderButton");
    // Start-up.
    InRegistry.Register<Bootstrap>("Bootstrap");
    InRegistry.Register<KelvaneManager>("KelvaneManager");
    // Critters and scenery lights
    InRegistry.Register<Beatle>("Beatle");
    InRegistry.Register<BeatleManager>("BeatleManager");
    InRegistry.Register<Beacon>("Beacon");
    // Gift event
    InRegistry.Register<EventManager>("EventManager");
    InRegistry.Register<EventGift>("EventGift");
    InRegistry.Register<EventButton>("EventButton");
    // Tutorial
    InRegistry.Register<TutorialManager>("TutorialManager");
    InRegistry.Register<Tutorial>("Tutorial");
    InRegistry.Register<TutorialBlocker>("TutorialBlocker");
    InRegistry.Register<TutorialEvent>("TutorialEvent");
    InRegistry.Register<TutorialLoader>("TutorialLoader");
    InRegistry.Register<TutorialMap>("TutorialMap");
    // Layout helper for developers
    InRegistry.Register<Tmp>("Tmp");

    // Screen widgets.
    InRegistry.Register<ButtonInKey>("ButtonInKey");
    InRegistry.Register<Confirmer>("Confirmer");
    InRegistry.Register<ConfirmerButton>("ConfirmerButton");
    InRegistry.Register<Scoreboard>("Scoreboard");
    InRegistry.Register<BlackoutManager>("BlackoutManager");
    InRegistry.Register<FerryDeck>("FerryDeck");
    InRegistry.Register<DragMap>("DragMap");
    InRegistry.Register<PulseEffect>("PulseEffect");
    InRegistry.Register<RaycastWindow>("RaycastWindow");
    InRegistry.Register<SpinIcon>("SpinIcon");
    // Route map and tasks.
    InRegistry.Register<Node>("Node");
    InRegistry.Register<NodeManager>("NodeManager");
    InRegistry.Register<TaskManager>("TaskManager");
    InRegistry.Register<MapButton>("MapButton");
}

// SoundManager::Instance is a reference to a field of GameState::Current, not a pointer of its
// own, so it has no separate value to clear here.
void ResetGameState() {
    GameState::Reset();
}

}  // namespace Gravlen
