#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// The run's sound manager with its click (0) and refusal (1) sources, each a silent clip;
// Played tells whether a UI sound has played since the last Reset.
class UiSounds {
public:
    // Builds it in the world; it starts with the world's next frame.
    explicit UiSounds(Engine::World& world) {
        Engine::GameObject& object = world.CreateObject("Sound");
        auto& click = world.CreateObject("Click", &object).AddComponent<Engine::AudioSource>();
        click.SetClip(SilentClip("click", 0.5));
        auto& refusal = world.CreateObject("Refusal", &object).AddComponent<Engine::AudioSource>();
        refusal.SetClip(SilentClip("refusal", 0.5));
        _manager = &object.AddComponent<SoundManager>();
        _manager->SoundList = {Engine::Handle<Engine::AudioSource>(&click),
                               Engine::Handle<Engine::AudioSource>(&refusal)};
        _sources = _manager->SoundList;
    }
    // Builds it and runs a frame, so it has started.
    explicit UiSounds(TestWorld& world) : UiSounds(world.World) { world.Frame(); }
    UiSounds(const UiSounds&) = delete;
    UiSounds& operator=(const UiSounds&) = delete;

    SoundManager& Manager() const { return *_manager; }
    Engine::AudioSource& Source(int index) const {
        return *_sources[static_cast<std::size_t>(index)];
    }
    bool Played(int index) const { return Source(index).IsPlaying(); }
    void Reset() {
        for (auto& source : _sources)
            source->Stop();
    }
    // The sounds started since the last Reset, in index order; resets.
    std::vector<int> TakePlayed() {
        std::vector<int> played;
        for (int i = 0; i < static_cast<int>(_sources.size()); ++i) {
            if (Played(i))
                played.push_back(i);
        }
        Reset();
        return played;
    }

private:
    SoundManager* _manager = nullptr;
    std::vector<Engine::Handle<Engine::AudioSource>> _sources;
};

}  // namespace Gravlen::Testing
