#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/System.h"

namespace Engine {

class AssetStore;
class ComponentRegistry;

// The world's sound: one mixer (listener volume, global pause) fed once a frame with the
// real frame time. Clips load by name ("sounds/click") from the asset store: WAV files decoded
// whole, Ogg Vorbis files streamed.
class AudioSystem final : public IEngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    // OpenAL on the default device, or the null backend when there is none or when asked.
    static std::unique_ptr<AudioSystem> Create(bool silent);

    const std::shared_ptr<AudioMixer>& Mixer() const { return _mixer; }
    // The listener: applied to every source that does not ignore it.
    float ListenerVolume() const { return _mixer->ListenerVolume(); }
    void SetListenerVolume(float volume) { _mixer->SetListenerVolume(volume); }
    bool IsPaused() const { return _mixer->IsPaused(); }
    void SetPaused(bool paused) { _mixer->SetPaused(paused); }

    void Attach(World& world) override;
    void EndFrame() override;

private:
    World* _world = nullptr;
    std::shared_ptr<AudioMixer> _mixer;
};

void RegisterAudioClipLoader(AssetStore& store);
// AudioSource, for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

// A sound source on an object.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> Clip() const { return Player().Clip(); }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return Player().Volume(); }
    void SetVolume(float volume);
    float Pitch() const { return Player().Pitch(); }
    void SetPitch(float pitch);
    bool Loop() const { return Player().Loop(); }
    void SetLoop(bool loop);
    bool IgnoreListenerVolume() const { return Player().IgnoreListenerVolume(); }
    void SetIgnoreListenerVolume(bool ignore);
    bool PlayOnAwake = false;

    // From the start; a sound still playing restarts.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop() { Player().Stop(); }
    bool IsPlaying() const { return Player().IsPlaying(); }
    double Time() const { return Player().Time(); }

    void Read(FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioPlayer& Player() const;
    // Made on first use, when the object is surely in its world; until then (while a scene
    // file is read) the settings wait here.
    mutable std::unique_ptr<AudioPlayer> _player;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _ignoreListenerVolume = false;
};

}  // namespace Engine
