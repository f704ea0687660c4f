#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/state/GameData.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "tests/support/GameStateReset.h"

namespace Gravlen::Testing {

// A world on a manual clock at 60 frames a second, with silent sound and settings in memory;
// the game's static state is fresh for it.
class TestWorld {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit TestWorld(const std::string& assetsRoot = {}) : World(Options(assetsRoot)) {
        auto backend = std::make_unique<Engine::NullAudioBackend>();
        Device = backend.get();
        Audio = &World.AddSystem(std::make_unique<Engine::AudioSystem>(std::move(backend)));
    }
    ~TestWorld() { World.ApplicationQuit(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void Frame() {
        Clock.AdvanceSeconds(FrameSeconds);
        World.Frame();
    }
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Switches to build index buildIndex with the game's scene index set as the game's own
    // scene loads set it; the switch happens at the end of the frame run here.
    void Load(int buildIndex, int sceneIndex) {
        GameData::SceneIndex = sceneIndex;
        World.Scenes().LoadScene(buildIndex);
        Frame();
    }
    void AddScene(const std::string& name, std::function<void(Engine::World&)> build = {}) {
        World.Scenes().AddScene({name, {}, build ? std::move(build) : [](Engine::World&) {}});
    }

    FreshGameState State;
    Platform::ManualClock Clock;
    Platform::SettingsStore Store;
    Engine::World World;
    Engine::NullAudioBackend* Device = nullptr;
    Engine::AudioSystem* Audio = nullptr;

private:
    Engine::WorldOptions Options(const std::string& assetsRoot) {
        Engine::WorldOptions options;
        options.Clock = &Clock;
        options.Settings = &Store;
        options.AssetsRoot = assetsRoot;
        return options;
    }
};

// A clip of silence of the given length.
inline std::shared_ptr<Engine::AudioClip> SilentClip(const std::string& name, double seconds) {
    const int rate = 1000;
    return std::make_shared<Engine::AudioClip>(
        name, rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 0));
}

}  // namespace Gravlen::Testing
