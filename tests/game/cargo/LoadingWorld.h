#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/StandardWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/src/GameComponents.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/cargo/Cargo.h"
#include "game/src/cargo/Loader.h"
#include "game/src/cargo/LoaderManager.h"
#include "game/src/state/GameData.h"
#include "game/src/truck/Truck.h"
#include "game/src/truck/TruckCatalogue.h"
#include "platform/Clock.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiSounds.h"

namespace Gravlen::Testing {

// The game's scene list with the loading scene at build index 6 and empty scenes elsewhere
// (the map is 3, the drive 5), on a manual clock, with a truck and trailer of the catalogue
// kept across scene loads in a pack that is shown in drive and loading scenes and hidden
// elsewhere, once the old scene has gone, as a trip keeps them.
class LoadingWorld {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr int DriveBuildIndex = 5;
    static constexpr int LoadingBuildIndex = 6;

    // pictures: draw into an offscreen picture of width x height pixels.
    explicit LoadingWorld(bool pictures = false, int width = 1280, int height = 720)
        : World(Options()) {
        const Engine::StandardSystems systems = Engine::AddStandardSystems(
            World, Engine::HeadlessSystems(
                       std::make_unique<Engine::HeadlessDeviceServices>(width, height), pictures));
        Render = systems.Render;
        Ui = systems.Ui;
        Engine::ComponentRegistry& registry = World.Registry();
        Engine::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        for (int i = 0; i < LoadingBuildIndex; ++i)
            World.Scenes().AddScene({"Scene" + std::to_string(i), {}, [i](Engine::World& w) {
                                         if (i == DriveBuildIndex)
                                             AddGround(w);
                                     }});
        World.Scenes().AddScene(
            {"LoadingScene",
             std::filesystem::path(GRAVLEN_ASSETS_DIR) / "scenes/LoadingScene.json",
             {}});
        GameData::SceneLoader = [this](int index) { World.Scenes().LoadScene(index); };
        _unloaded = World.Scenes().SceneUnloaded.Add([this](Engine::Scene&) {
            if (Pack)
                Pack->SetActive(GameData::SceneIndex >= 2);
        });
    }
    ~LoadingWorld() {
        World.Scenes().SceneUnloaded.Remove(_unloaded);
        World.ApplicationQuit();
        GameData::SceneLoader = nullptr;
    }
    LoadingWorld(const LoadingWorld&) = delete;
    LoadingWorld& operator=(const LoadingWorld&) = delete;

    // Makes the truck and trailer (hidden until the next drive or loading scene shows them).
    void Park(int truckIndex = 0, int trailerIndex = 1) {
        const TruckCatalogue catalogue = TruckCatalogue::Load(
            std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
        const TruckModel& model = catalogue.Truck(truckIndex);
        GameData::TruckInfo = std::make_shared<const TruckData>(model.Data);
        Pack = &World.CreateObject("VehiclePack");
        World.DontDestroyOnLoad(*Pack);
        Pack->SetActive(false);
        Engine::GameObject& truck = World.Instantiate(model.Template, Pack);
        TheTruck = truck.GetComponent<Truck>();
        GameData::SetObject<Truck>(TheTruck);
        if (const TrailerModel* trailer = catalogue.Trailer(trailerIndex))
            TheTruck->TrailerCache = &World.Instantiate(trailer->Template, Pack);
    }

    // A scene switch as the game makes it, run to the end of its frame and one more.
    void Load(int buildIndex, int sceneIndex) {
        GameData::LoadScene(buildIndex, sceneIndex);
        Frame();
        Frame();
    }
    void Visit(int sceneIndex) { Load(LoadingBuildIndex, sceneIndex); }

    void Frame() {
        Clock.AdvanceSeconds(FrameSeconds);
        World.Frame();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameSeconds + 0.5); ++i)
            Frame();
    }
    // Leaves whatever scene it is in for the map, then starts an export visit at node with
    // that stock of its product.
    void StartExport(int node, int stock) {
        if (!Pack)
            Park();
        Load(3, 1);
        GameData::NodeIndex = node;
        GameData::SetExportCount(node, stock);
        Visit(3);
    }

    // The run's sound manager with a silent click (0) and refusal (1).
    Engine::AudioSource& AddSoundManager() {
        _sounds.emplace(World);
        Frame();
        return _sounds->Source(1);
    }

    // Every piece in the world, in tree order.
    std::vector<Cargo*> Pieces() const {
        std::vector<Cargo*> pieces;
        for (const Engine::Scene* scene :
             {&World.Scenes().PersistentScene(), &World.Scenes().ActiveScene()}) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i)
                Collect(scene->Root(i), pieces);
        }
        return pieces;
    }
    // Sets a piece down on a bed, dx from its middle.
    static void PutOn(Cargo& piece, const Engine::GameObject& bed, float dx) {
        const Engine::Vector3 at = bed.Position();
        piece.Object().SetPosition({at.x + dx, at.y - 0.35f + 0.3f, 0.0f});
        piece.Object().SetRotation(0.0f);
    }

    template <class T>
    T& Find() const {
        T* found = World.FindFirstObjectByType<T>();
        if (!found)
            throw std::runtime_error("no such component in the world");
        return *found;
    }

    FreshGameState State;
    Platform::ManualClock Clock;
    Platform::SettingsStore Store;
    Engine::World World;
    Engine::RenderSystem* Render = nullptr;
    Engine::UiSystem* Ui = nullptr;
    Engine::GameObject* Pack = nullptr;
    Truck* TheTruck = nullptr;

private:
    // Flat ground with its top at y = -1, where the truck rests.
    static void AddGround(Engine::World& w) {
        Engine::GameObject& ground = w.CreateObject("Ground");
        ground.SetLayer(10);
        ground.SetPosition({0.0f, -2.0f, 0.0f});
        ground.AddComponent<Engine::BoxCollider2D>().SetSize({200.0f, 2.0f});
    }
    static void Collect(Engine::GameObject& object, std::vector<Cargo*>& out) {
        if (auto* piece = object.GetComponent<Cargo>(); piece && !object.IsDestroyRequested())
            out.push_back(piece);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Collect(object.Child(i), out);
    }
    Engine::WorldOptions Options() {
        Engine::WorldOptions options;
        options.Clock = &Clock;
        options.Settings = &Store;
        options.AssetsRoot = GRAVLEN_ASSETS_DIR;
        return options;
    }
    Platform::EventList<Engine::Scene&>::Key _unloaded = nullptr;
    std::optional<UiSounds> _sounds;
};

}  // namespace Gravlen::Testing
