/*
 * Builds a whole garage scene from two short lists and lets a test drive it and read it back as
 * plain strings, numbers and flags. The constructor creates the objects in a private world and
 * wires them into one GarageManager by handles, with a Confirmer and an UpgradeManager beside it.
 * A test then runs frames, presses the main button and asks what is shown, what is written and
 * which scenes were requested. Some of the setup lives in globals, namely the scene loader, the
 * text table and the sound manager instance, so one fixture should be alive at a time.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/garage/GarageManager.h"
#include "game/src/garage/GarageVehicle.h"
#include "game/src/garage/UpgradeManager.h"
#include "game/src/state/GameData.h"
#include "game/src/widgets/Confirmer.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiSounds.h"

namespace Gravlen::Testing {

// What a test can vary about one truck; its position in the list becomes its index. Coupler goes
// on the model's component, while the other fields go into the database record.
struct TruckEntry {
    int Price = 0;
    int Coupler = 0;
    bool IsGranted = false;
    int ServicePrice = 100;
    // A path stem, not a full sprite name: Record appends "_" and the stage number.
    std::string Wheel = "sprites/trucks/wheel_small";
};

// Both values are written straight onto the trailer's component; unlike trucks, trailers get no
// database record here.
struct TrailerEntry {
    int Price = 0;
    int Coupler = 0;
};

// A garage built in code: truck model p shows truck p, trailer model p is trailer p (model 0
// the no-trailer entry), with the UI sounds, the confirm dialog and the upgrade rows. Scene
// switches are recorded, not made. Its first frame starts it.
class GarageFixture {
public:
    GarageFixture(const std::vector<TruckEntry>& trucks, const std::vector<TrailerEntry>& trailers)
        : World(GRAVLEN_ASSETS_DIR) {
        // The lambda captures this, so the fixture must stay at one address while the loader is
        // set.
        GameData::SceneLoader = [this](int buildIndex) { LoadedScenes.push_back(buildIndex); };
        // Replaces the whole text table. The frame0 to frame2 keys are the chassis and tire names
        // that Record gives each truck, so changing one side means changing the other.
        GameData::ContentList = {{"wd4", "Choose"},           {"wd5", "Buy"},
                                 {"wd7", "No trailer"},       {"wd8", "Does not fit"},
                                 {"wd21", "Quit?"},           {"ui_trucks", "Trucks"},
                                 {"ui_trailers", "Trailers"}, {"frame0", "Plain frame"},
                                 {"frame1", "Strong frame"},  {"frame2", "Heavy frame"},
                                 {"ui_engine", "Engine"}};
        Engine::World& w = World.World;
        Engine::RegisterSpriteLoader(w.Assets());
        BuildSounds(w);
        Engine::GameObject& root = w.CreateObject("Garage");
        Dialog = &root.AddComponent<Confirmer>();
        Engine::GameObject& panel = w.CreateObject("Dialog", &root);
        Dialog->ConfirmPanel = Engine::Handle<Engine::GameObject>(&panel);
        Dialog->Notice = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Notice", &panel).AddComponent<Engine::TextLabel>());
        panel.SetActive(false);

        Manager = &w.CreateObject("Manager", &root).AddComponent<GarageManager>();
        Manager->ConfirmerScript = Engine::Handle<Confirmer>(Dialog);
        // Record i and model i are added in the same pass, which keeps TruckDatabase[i], Trucks[i]
        // and VehicleIndex i about the same truck.
        for (std::size_t i = 0; i < trucks.size(); ++i) {
            Manager->TruckDatabase.push_back(
                std::make_shared<const TruckData>(Record(i, trucks[i])));
            Engine::GameObject& model = w.CreateObject("Truck" + std::to_string(i), &root);
            // Models start switched off, so whatever ShownModels() lists was switched on after
            // construction.
            model.SetActive(false);
            auto& truck = model.AddComponent<GarageTruck>();
            truck.VehicleIndex = static_cast<int>(i);
            truck.CouplerIndex = trucks[i].Coupler;
            for (bool front : {false, true}) {
                // WheelOf() finds the wheels by these two names under the model.
                Engine::GameObject& wheel = w.CreateObject(front ? "Front" : "Rear", &model);
                wheel.AddComponent<Engine::Image>();
                wheel.AddComponent<GarageVehicleWheel>().IsFront = front;
            }
            Manager->Trucks.emplace_back(&truck);
        }
        for (std::size_t i = 0; i < trailers.size(); ++i) {
            Engine::GameObject& model = w.CreateObject("Trailer" + std::to_string(i), &root);
            model.SetActive(false);
            auto& trailer = model.AddComponent<GarageTrailer>();
            trailer.TrailerIndex = static_cast<int>(i);
            trailer.TrailerPrice = trailers[i].Price;
            trailer.CouplerIndex = trailers[i].Coupler;
            Manager->Trailers.emplace_back(&trailer);
        }
        Engine::GameObject& price = w.CreateObject("PricePanel", &root);
        price.AddComponent<Engine::Image>();
        Manager->PricePanel = Engine::Handle<Engine::GameObject>(&price);
        Manager->PriceText = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Text", &price).AddComponent<Engine::TextLabel>());
        Engine::GameObject& choose = w.CreateObject("Choose", &root);
        choose.AddComponent<Engine::Image>();
        Manager->ChooseButton =
            Engine::Handle<Engine::Button>(&choose.AddComponent<Engine::Button>());
        Manager->ButtonText = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Caption", &choose).AddComponent<Engine::TextLabel>());
        Engine::Button& revert = w.CreateObject("Revert", &root).AddComponent<Engine::Button>();
        revert.Interactable = false;
        Manager->RevertButton = Engine::Handle<Engine::Button>(&revert);
        Engine::GameObject& bar = w.CreateObject("Bar", &root);
        Manager->ScrollImage =
            Engine::Handle<Engine::RectTransform>(&bar.AddComponent<Engine::RectTransform>());
        Manager->ScrollLabel = Engine::Handle<Engine::RectTransform>(
            &w.CreateObject("Marker", &bar).AddComponent<Engine::RectTransform>());
        Manager->TitleText = Engine::Handle<Engine::TextLabel>(
            &w.CreateObject("Title", &root).AddComponent<Engine::TextLabel>());
        // Two separate empty sprites: they have no picture to compare, but their pointers differ,
        // which is enough to tell which one an image was given.
        Manager->WhitePanel = std::make_shared<Engine::Sprite>();
        Manager->YellowButton = std::make_shared<Engine::Sprite>();
        // Comes after the manager is created, because it links the manager and the upgrade panel
        // to each other.
        BuildUpgrades(w, root);
    }
    // The loader is global and would otherwise keep a pointer to a destroyed fixture.
    ~GarageFixture() { GameData::SceneLoader = nullptr; }

    // The UI sounds started since the last call (0 click, 1 refusal), in index order.
    std::vector<int> Sounds() { return UiSounds->TakePlayed(); }
    // Tells whether the upgrade sound is playing and stops it, so a second call returns false
    // unless the sound was started again in between.
    bool UpgradeSounded() {
        const bool playing = UpgradeSound->IsPlaying();
        UpgradeSound->Stop();
        return playing;
    }
    // Every model of the carousel on screen now: "Truck2", "Trailer0", ...
    std::vector<std::string> ShownModels() const {
        // Trucks come first, then trailers, each in index order, whatever order they were switched
        // on in. Only the model's own active flag counts, not its parents'.
        std::vector<std::string> shown;
        for (const auto& truck : Manager->Trucks)
            if (truck->Object().ActiveSelf())
                shown.push_back(truck->Object().Name());
        for (const auto& trailer : Manager->Trailers)
            if (trailer->Object().ActiveSelf())
                shown.push_back(trailer->Object().Name());
        return shown;
    }
    std::string Caption() const { return Manager->ButtonText->Text(); }
    // The price panel's text, or "" while it is hidden.
    std::string Price() const {
        return Manager->PricePanel->ActiveSelf() ? Manager->PriceText->Text() : "";
    }
    bool Usable() const { return Manager->ChooseButton->Interactable; }
    // Raises the click event directly, with no pointer position or hit test. Usable() is not
    // consulted here, so a test that cares about it checks it separately.
    void Tap() { Manager->ChooseButton->OnClick().Invoke(); }
    // Measured from the marker's parent, the bar.
    float Marker() const { return Manager->ScrollLabel->Object().LocalPosition().x; }
    Engine::Vector2 Bar() const { return Manager->ScrollImage->SizeDelta; }
    // The confirm dialog's text, or "" while it is closed.
    std::string DialogText() const { return Dialog->IsOpen() ? Dialog->Notice->Text() : ""; }
    Engine::CanvasGroup& UpgradeGroup() const {
        return *Upgrades->GetComponent<Engine::CanvasGroup>();
    }
    // The model number must be below the number of trucks given to the constructor; it is not
    // range-checked here.
    std::shared_ptr<Engine::Sprite> WheelOf(int model, bool front) const {
        return Manager->Trucks[static_cast<std::size_t>(model)]
            ->Object()
            .Find(front ? "Front" : "Rear")
            ->GetComponent<Engine::Image>()
            ->Picture;
    }

    // Declared first so that it is destroyed last: the pointers below refer to components in this
    // world, and UiSounds is built on it.
    TestWorld World;
    GarageManager* Manager = nullptr;
    UpgradeManager* Upgrades = nullptr;
    Confirmer* Dialog = nullptr;
    // Build indices in the order they were requested.
    std::vector<int> LoadedScenes;
    std::optional<Testing::UiSounds> UiSounds;
    Engine::AudioSource* UpgradeSound = nullptr;

private:
    static TruckData Record(std::size_t index, const TruckEntry& entry) {
        TruckData truck;
        truck.TruckIndex = static_cast<int>(index);
        truck.IsGranted = entry.IsGranted;
        truck.Price = entry.Price;
        truck.ServicePrice = entry.ServicePrice;
        truck.Gearbox = 3;
        truck.Fuelbox = 60.0f;
        truck.TruckMass = 10.0f;
        truck.WorkMass = 4.0f;
        truck.ChassisName = {"frame0", "frame1", "frame2"};
        truck.TireName = {"frame0", "frame1", "frame2"};
        // Both axles get the same name at a given stage: the default stem yields
        // "sprites/trucks/wheel_small_0" for stage 0 and "sprites/trucks/wheel_small_1" for stage
        // 1.
        for (int s = 0; s < TruckData::StageCount; ++s) {
            truck.RearWheel[static_cast<std::size_t>(s)] = entry.Wheel + "_" + std::to_string(s);
            truck.FrontWheel[static_cast<std::size_t>(s)] = entry.Wheel + "_" + std::to_string(s);
        }
        return truck;
    }

    void BuildSounds(Engine::World& w) {
        UiSounds.emplace(w);
        // Points the global at the manager held by this fixture's UiSounds, so Sounds() can report
        // what the garage plays through it.
        SoundManager::Instance = &UiSounds->Manager();
    }

    void BuildUpgrades(Engine::World& w, Engine::GameObject& root) {
        Engine::GameObject& panel = w.CreateObject("Upgrades", &root);
        panel.AddComponent<Engine::CanvasGroup>();
        UpgradeSound = &panel.AddComponent<Engine::AudioSource>();
        UpgradeSound->SetClip(SilentClip("upgrade", 0.5));
        Upgrades = &panel.AddComponent<UpgradeManager>();
        Upgrades->GarageManagerScript = Engine::Handle<GarageManager>(Manager);
        for (int s = 0; s < TruckData::StageCount; ++s)
            Upgrades->ButtonSprite.push_back(std::make_shared<Engine::Sprite>());
        using ImageField = Engine::Handle<Engine::Image> UpgradeManager::*;
        using LabelField = Engine::Handle<Engine::TextLabel> UpgradeManager::*;
        // This table and the two after it run in parallel: one index must mean the same part in
        // all three. Index 2, for example, is ChassisImage, ChassisName and ChassisPrice. A new
        // part needs an entry in each table and a higher loop bound below.
        const ImageField images[] = {&UpgradeManager::EngineImage, &UpgradeManager::GearboxImage,
                                     &UpgradeManager::ChassisImage, &UpgradeManager::FuelboxImage,
                                     &UpgradeManager::WheelsImage};
        const LabelField names[] = {&UpgradeManager::EngineName, &UpgradeManager::GearboxName,
                                    &UpgradeManager::ChassisName, &UpgradeManager::FuelboxName,
                                    &UpgradeManager::WheelName};
        const LabelField prices[] = {&UpgradeManager::EnginePrice, &UpgradeManager::GearboxPrice,
                                     &UpgradeManager::ChassisPrice, &UpgradeManager::FuelboxPrice,
                                     &UpgradeManager::WheelsPrice};
        // Each pass builds one row and stores its handles through the member pointers, so Row0
        // becomes the engine's image, name and price.
        for (int k = 0; k < 5; ++k) {
            Engine::GameObject& row = w.CreateObject("Row" + std::to_string(k), &panel);
            Upgrades->*images[k] =
                Engine::Handle<Engine::Image>(&row.AddComponent<Engine::Image>());
            Upgrades->*names[k] = Engine::Handle<Engine::TextLabel>(
                &w.CreateObject("Name", &row).AddComponent<Engine::TextLabel>());
            Upgrades->*prices[k] = Engine::Handle<Engine::TextLabel>(
                &w.CreateObject("Price", &row).AddComponent<Engine::TextLabel>());
        }
        Manager->UpgradePanel = Engine::Handle<Engine::GameObject>(&panel);
        Manager->UpgradeManagerScript = Engine::Handle<UpgradeManager>(Upgrades);
    }
};

}  // namespace Gravlen::Testing
