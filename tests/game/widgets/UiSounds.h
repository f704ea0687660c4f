#pragma once

#include "engine/audio/AudioSystem.h"
#include "game/src/audio/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace Gravlen::Testing {

// The run's sound manager with its click (0) and refusal (1) sources, started; Played tells
// whether a UI sound has played since the last Reset.
class UiSounds {
public:
    explicit UiSounds(TestWorld& world) {
        Engine::GameObject& object = world.World.CreateObject("Sound");
        auto& click =
            world.World.CreateObject("Click", &object).AddComponent<Engine::AudioSource>();
        click.SetClip(SilentClip("click", 0.5));
        auto& refusal =
            world.World.CreateObject("Refusal", &object).AddComponent<Engine::AudioSource>();
        refusal.SetClip(SilentClip("refusal", 0.5));
        auto& manager = object.AddComponent<SoundManager>();
        manager.SoundList = {Engine::Handle<Engine::AudioSource>(&click),
                             Engine::Handle<Engine::AudioSource>(&refusal)};
        _sources = manager.SoundList;
        world.Frame();
    }
    bool Played(int index) const { return _sources[static_cast<std::size_t>(index)]->IsPlaying(); }
    void Reset() {
        for (auto& source : _sources)
            source->Stop();
    }

private:
    std::vector<Engine::Handle<Engine::AudioSource>> _sources;
};

}  // namespace Gravlen::Testing
