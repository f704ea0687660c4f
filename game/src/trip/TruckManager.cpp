/*
 * Creates the chosen truck and trailer once, in packs that outlive scene loads, then reacts to
 * scene unloads through Callback and to the drive screen through Help, Pause and Map. Awake sets
 * up the packs, registry entries and unload listener before it asks for the map scene. The tow
 * code shares IsTow: Help flips it, SlowTick charges while it is set, and StopTow clears it when
 * the scene goes away under a running tow. Countdown holds the time gathered toward the next fee.
 */
#include "game/src/trip/TruckManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/DeviceSystem.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/drive/TruckControl.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/state/SceneTable.h"
#include "game/src/trip/TowTruck.h"
#include "game/src/truck/Truck.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& InObject, bool InShown) {
    InObject->SetActive(InShown);
}

}  // namespace

// The order of the names is kept, because the truck and trailer indexes count positions in these
// lists. A field that yields nothing gives an empty list.
std::vector<Engine::TemplateRef> TruckManager::ReadTemplates(Engine::FieldReader& fields,
                                                             const char* InKey) {
    std::vector<std::string> names;
    std::vector<Engine::TemplateRef> refs;
    if (fields.Field(InKey, names)) {
        for (const std::string& name : names) {
            if (!GetWorld().Assets().HasTemplate(name))
                fields.Fail(InKey, "no template \"" + name + "\"");
            refs.push_back({name});
        }
    }
    return refs;
}

// Truck 0 costs 20, truck 2 costs 39 (39.2 cut) and truck 3 costs 54 (54.88 cut).
int TruckManager::TowPriceFor(int InTruckIndex) {
    return static_cast<int>(20.0f * std::pow(1.4f, static_cast<float>(InTruckIndex)));
}

void TruckManager::Read(Engine::FieldReader& fields) {
    fields.Required("VehiclePack", VehiclePack);
    fields.Required("ControllerlPack", ControllerlPack);
    fields.Required("MapPanel", MapPanel);
    fields.Required("PricePanel", PricePanel);
    fields.Required("PriceImage", PriceImage);
    fields.Required("ButtonText", ButtonText);
    fields.Required("PriceText", PriceText);
    fields.Template("HelperTemplate", HelperTemplate);
    VehicleList = ReadTemplates(fields, "VehicleList");
    TrailerList = ReadTemplates(fields, "TrailerList");
}

void TruckManager::Awake() {
    GameData::SetObject<TruckManager>(this);
    GameData::SetObjectAs<ITripSession>(this);
    DontDestroyOnLoad(Object());
    GameData::NodeIndex = GameData::GetValue(SaveKeys::Node);
    // Hidden before anything is created in them, so TrailerCache is already set when Callback
    // first shows the truck.
    SetShown(VehiclePack, false);
    SetShown(ControllerlPack, false);
    if (!VehicleList.empty()) {
        // Indexes come from the saved game: an unknown truck drives the last one.
        const auto truckIndex = static_cast<std::size_t>(
            std::clamp(GameData::TruckIndex, 0, static_cast<int>(VehicleList.size()) - 1));
        Engine::GameObject& vehicle = Instantiate(VehicleList[truckIndex].Name, VehiclePack.Get());
        VehicleCache = &vehicle;
        Truck* truck = vehicle.GetComponent<Truck>();
        GameData::SetObject<Truck>(truck);
        // Trailer indexes count from 1 and 0 means none: index 2 takes TrailerList[1]. An index
        // past the end gives no trailer, while a truck index is clamped.
        const int trailer = GameData::TrailerIndex;
        if (truck && trailer > 0 && trailer <= static_cast<int>(TrailerList.size())) {
            truck->TrailerCache = &Instantiate(
                TrailerList[static_cast<std::size_t>(trailer - 1)].Name, VehiclePack.Get());
        }
    } else {
        Platform::Log::Error("[Trip] " + Object().Path() + " has no truck templates");
    }
    ButtonText->SetText(GameData::GetContent(TextKeys::Tow));
    TowPrice = TowPriceFor(GameData::TruckIndex);
    PriceText->SetText(std::to_string(TowPrice) + "$");
    SetShown(PricePanel, false);
    SetShown(MapPanel, false);
    // Added before the load below, so the unloading of the setup scene already reaches Callback.
    // The key is kept because the lambda captures this and has to be removed with the object.
    _unloadedKey =
        GetWorld().Scenes().SceneUnloaded.Add([this](Engine::Scene& scene) { Callback(scene); });
    // Straight on to the map: the garage's scene index (1) stays.
    GetWorld().Scenes().LoadScene(BuildIndex::Map);
}

void TruckManager::OnDestroy() {
    if (_unloadedKey) {
        GetWorld().Scenes().SceneUnloaded.Remove(_unloadedKey);
        _unloadedKey = nullptr;
    }
    // Each entry is taken out only if it still points here, so a session registered later keeps
    // its own.
    if (GameData::GetObject<TruckManager>() == this)
        GameData::RemoveObject<TruckManager>(this);
    if (GameData::GetObject<ITripSession>() == this)
        GameData::RemoveObject<ITripSession>(this);
}

Truck* TruckManager::TheTruck() const {
    return VehicleCache ? VehicleCache->GetComponent<Truck>() : nullptr;
}

void TruckManager::Callback(Engine::Scene& /*scene*/) {
    auto* device = GetWorld().GetSystem<Engine::DeviceSystem>();
    switch (GameData::SceneIndex) {
        case SceneIndex::Garage:
            GetWorld().Scenes().SceneUnloaded.Remove(_unloadedKey);
            _unloadedKey = nullptr;
            Destroy(Object());
            break;
        case SceneIndex::Map:
            SetShown(VehiclePack, false);
            SetShown(ControllerlPack, false);
            if (device)
                device->Services().SetKeepAwake(false);
            break;
        case SceneIndex::Drive:
            SetShown(VehiclePack, true);
            SetShown(ControllerlPack, true);
            if (device)
                device->Services().SetKeepAwake(true);
            break;
        default:
            SetShown(VehiclePack, true);
            SetShown(ControllerlPack, false);
            break;
    }
    // The tow truck belonged to the scene just gone.
    if (IsTow)
        StopTow();
}

void TruckManager::StopTow() {
    IsTow = false;
    ButtonText->SetText(GameData::GetContent(TextKeys::Tow));
    SetShown(PricePanel, false);
    _fee.Stop();
}

void TruckManager::Help() {
    IsTow = !IsTow;
    PlayUiSound(UiSound::Click);
    Truck* truck = TheTruck();
    const float x = truck ? truck->Object().Position().x : 0.0f;
    if (IsTow) {
        // With a TrackLength of 500, a truck at 475 skips ahead, since 505 passes 500, while one
        // at 470 is towed. This path starts no fee, and IsTow stays set until Callback runs
        // StopTow after the unload.
        if (GameData::TrackLength < x + EndReach) {
            // Stuck right before the end: skip to what follows the leg.
            const bool routeEnd =
                x + EndReach + TruckControl::Distance > TruckControl::TotalDistance;
            GameData::LoadScene(routeEnd ? BuildIndex::Map : BuildIndex::Boat, SceneIndex::Map);
            return;
        }
        // Stopping the old routine first keeps two of them from adding to Countdown at once. IsTow
        // is already true here, which the loop in SlowTick needs to keep going.
        _fee.Stop();
        _fee = StartRoutine(SlowTick());
        SetShown(PricePanel, true);
        ButtonText->SetText(GameData::GetContent(TextKeys::Towing));
        // A tow truck that is still registered is called back and Countdown goes on from where it
        // stood: let go at 7 s and called again, it brings the next fee after about 3 s more. A
        // new tow truck starts the count from zero.
        if (TowTruck* tow = GameData::GetObject<TowTruck>()) {
            tow->Help(1);
        } else {
            Countdown = 0.0f;
            PriceImage->SetFillAmount(0.0f);
            if (HelperTemplate.IsSet() && truck) {
                const Engine::Vector3 at =
                    truck->Object().Position() + Engine::Vector3{20.0f, 20.0f, 0.0f};
                Engine::GameObject& helper =
                    GetWorld().Instantiate(HelperTemplate.Name, nullptr, at, 0.0f);
                GameData::SetObject<TowTruck>(helper.GetComponent<TowTruck>());
            }
        }
    } else {
        _fee.Stop();
        SetShown(PricePanel, false);
        ButtonText->SetText(GameData::GetContent(TextKeys::Tow));
        if (TowTruck* tow = GameData::GetObject<TowTruck>())
            tow->Help(0);
    }
}

// Adds one frame's time per pass and charges once the sum is over FeePeriod. Exactly 10 does not
// charge yet; 10.02 does, and the extra 0.02 is dropped as the count restarts at 0.
Engine::Routine TruckManager::SlowTick() {
    while (IsTow) {
        Countdown += GetWorld().Time().DeltaTime();
        if (Countdown > FeePeriod) {
            Countdown = 0.0f;
            GameData::AddCash(-TowPrice);
        }
        PriceImage->SetFillAmount(Countdown / FeePeriod);
        co_await Engine::NextFrame{};
    }
}

void TruckManager::Pause(bool IsPause) {
    SetShown(MapPanel, IsPause);
    GetWorld().Time().SetTimeScale(IsPause ? 0.0f : 1.0f);
    if (SoundManager::Instance) {
        if (IsPause)
            SoundManager::Instance->DecreaseVolume();
        else
            SoundManager::Instance->IncreaseVolume();
    }
    PlayUiSound(UiSound::Click);
}

void TruckManager::Map() {
    PlayUiSound(UiSound::Click);
    // Pause may have left the time scale at 0, and the scale belongs to the world rather than the
    // scene, so the next scene would start frozen.
    GetWorld().Time().SetTimeScale(1.0f);
    GameData::LoadScene(BuildIndex::Map, SceneIndex::Map);
}

}  // namespace Gravlen
