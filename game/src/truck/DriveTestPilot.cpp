/*
 * Plays both the trip session and the driver for a drive scene run on its own. Awake writes the
 * route and the truck choice into GameData, Start builds the truck and trailer from the catalogue
 * and registers the truck, and Update then steers the gears frame by frame. The run ends when
 * GameData's scene index moves off the drive scene: the truck brakes, and the place and time of
 * arrival are stored and logged.
 */
#include "game/src/truck/DriveTestPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/particles/ParticlesManager.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckCatalogue.h"
#include "platform/Log.h"

namespace Gravlen {

void DriveTestPilot::Read(Engine::FieldReader& fields) {
    fields.Field("Tracks", Tracks);
    fields.Field("TruckIndex", TruckIndex);
    fields.Field("TrailerIndex", TrailerIndex);
    fields.Field("AwdStatus", AwdStatus);
    fields.Template("Particles", Particles);
    fields.Required("Camera", Camera);
}

void DriveTestPilot::Awake() {
    // The route as the map leaves it; the track builder of this scene reads it when created.
    GameData::Nodes.assign(Tracks.size(), 0);
    GameData::Tracks = Tracks;
    GameData::TrackIndex = 0;
    GameData::TrackLength = 0.0f;
    GameData::SceneIndex = SceneIndex::Drive;
    GameData::TruckIndex = TruckIndex;
    GameData::TrailerIndex = TrailerIndex;
}

void DriveTestPilot::Start() {
    if (!ParticlesManager::Instance && Particles.IsSet()) {
        Instantiate(Particles.Name);
    }
    const auto text = GetWorld().Assets().LoadText("data/trucks");
    // Without a catalogue _truck stays empty, and Update then returns at once on every frame.
    if (!text) {
        Platform::Log::Error("[DriveTest] no truck catalogue");
        return;
    }
    const TruckCatalogue catalogue = TruckCatalogue::Parse(text->Text);
    const TruckModel& model = catalogue.Truck(TruckIndex);
    GameData::TruckInfo = std::make_shared<const TruckData>(model.Data);
    _gearbox = model.Data.Gearbox;

    // Made while the pack is hidden, so the truck's first show finds its trailer set.
    Engine::GameObject& pack = GetWorld().CreateObject("VehiclePack");
    pack.SetActive(false);
    Engine::GameObject& truckObject = Instantiate(model.Template, &pack);
    _truck = truckObject.GetComponent<Truck>();
    GameData::SetObject<Truck>(_truck.Get());
    _isRegistered = true;
    if (const TrailerModel* trailer = catalogue.Trailer(TrailerIndex)) {
        Engine::GameObject& trailerObject = Instantiate(trailer->Template, &pack);
        _trailer = &trailerObject;
        _truck->TrailerCache = &trailerObject;
    }
    pack.SetActive(true);
}

void DriveTestPilot::Update() {
    Truck* truck = _truck.Get();
    if (!truck) {
        return;
    }
    const Engine::Vector3 p = truck->Object().Position();
    Camera->SetPosition({p.x, p.y + 1.0f, Camera->Position().z});
    // Checked after the camera step, so the camera keeps following the braking truck once it has
    // arrived.
    if (IsArrived) {
        return;
    }
    // The end sign has switched the scene (to the map or the boat).
    if (GameData::SceneIndex != 2) {
        IsArrived = true;
        ArrivalX = truck->Object().Position().x;
        ArrivalTime = GetWorld().Time().Time();
        truck->Brake();
        Platform::Log::Info("[DriveTest] arrived at x " + std::to_string(ArrivalX) + " after " +
                            std::to_string(ArrivalTime) + " s");
        return;
    }
    // Shift up once the truck runs at the current gear's speed, down when it falls back.
    const float ceiling = std::ceil(truck->VehicleSpeed);
    if (_gear < ceiling && _gear < static_cast<float>(_gearbox) && !truck->SLip()) {
        _gear += 1.0f;
    } else if (_gear > 1.0f && truck->VehicleSpeed < _gear - 1.5f) {
        _gear -= 1.0f;
    }
    // _appliedGear starts at 0 and _gear at 1, so the first pass calls Drive; after that it is
    // called just when the gear changes.
    if (_gear != _appliedGear) {
        _appliedGear = _gear;
        truck->Drive(_gear, AwdStatus);
    }
}

void DriveTestPilot::OnDestroy() {
    if (_isRegistered) {
        GameData::RemoveObject<Truck>(nullptr);
    }
}

}  // namespace Gravlen
