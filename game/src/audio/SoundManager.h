#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/src/state/GameState.h"
#include "platform/EventList.h"

namespace Gravlen {

// The UI sounds, as Sound() numbers them.
enum class UiSound : int { Click = 0, Refusal = 1 };

// Plays a UI sound through the sound manager, when there is one.
void PlayUiSound(UiSound InSound);

// The run's one sound manager: the shared UI sounds by index (0 click, 1 refusal), the
// background music of the garage, map and boat scenes, and the listener-volume fades of
// the trip's pause. Fades run on real time, so they go on while game time stands still.
// Lives in a scene that loads once per run.
class SoundManager : public Engine::Component {
public:
    static constexpr float MusicFadeRate = 0.4f;  // volume per second: 2.5 s for a full fade
    static constexpr double ClipChangeSeconds = 90.0;

    inline static SoundManager*& Instance = GameState::Current.SoundManagerInstance;

    std::vector<Engine::Handle<Engine::AudioSource>> SoundList;
    std::vector<std::shared_ptr<Engine::AudioClip>> ClipList;
    Engine::Handle<Engine::AudioSource> SourceCache;
    Engine::RoutineHandle MusicRoutine;
    Engine::RoutineHandle VolumeRoutine;
    int ClipIndex = 0;
    float PlayTime = 0.0f;
    float VolumeValue = 0.0f;
    float MusicValue = 0.0f;

    // Plays UI sound SoundIndex from its start; one still playing restarts.
    void Sound(int SoundIndex);
    void IncreaseVolume();
    void DecreaseVolume();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SceneLoaded(Engine::Scene& scene);
    Engine::Routine SetIncreaseMusic();
    Engine::Routine SetDecreaseMusic();
    Engine::Routine SetIncreaseVolume();
    Engine::Routine SetDecreaseVolume();
    void StopVolumeRoutine();
    void ApplyListenerVolume();
    float RealFrameTime() const;

    std::vector<std::string> _clipNames;
    Platform::EventList<Engine::Scene&>::Key _sceneLoadedKey = nullptr;
};

}  // namespace Gravlen
