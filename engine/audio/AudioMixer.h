#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class AudioPlayer;

// The listener: one volume for every player that does not ignore it, computed here rather
// than by the device, and one pause switch for all output.
class AudioMixer {
public:
    explicit AudioMixer(std::unique_ptr<IAudioBackend> backend);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    float ListenerVolume() const { return _listenerVolume; }
    // Clamped to 0..1.
    void SetListenerVolume(float volume);
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);

    // Once a frame with the real frame time.
    void Update(double dt);

    IAudioBackend& Backend() { return *_backend; }
    const IAudioBackend& Backend() const { return *_backend; }

private:
    friend class AudioPlayer;
    void Add(AudioPlayer* player) { _players.push_back(player); }
    void Remove(AudioPlayer* player);

    std::unique_ptr<IAudioBackend> _backend;
    std::vector<AudioPlayer*> _players;
    float _listenerVolume = 1.0f;
    bool _paused = false;
};

// One sound source: a main voice that Play restarts and any number of overlapping one-shots.
class AudioPlayer {
public:
    explicit AudioPlayer(std::shared_ptr<AudioMixer> mixer);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // below 0 counts as 0, which holds the sound still
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool IgnoreListenerVolume() const { return _ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);

    // Starts the clip from its beginning; a main voice still playing restarts.
    void Play();
    // Plays a clip once on top of whatever plays; never loops.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    bool IsPlaying() const;
    // Seconds into the main voice's clip.
    double Time() const;

    // The gain the device gets for a voice of this player.
    float EffectiveGain(float volumeScale = 1.0f) const;

private:
    friend class AudioMixer;
    struct OneShot {
        VoiceId Voice;
        float Scale;
    };
    void Apply();
    void DropFinished();
    VoiceSettings MainSettings() const;

    std::shared_ptr<AudioMixer> _mixer;
    std::shared_ptr<AudioClip> _clip;
    VoiceId _main = 0;
    std::vector<OneShot> _oneShots;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _ignoreListenerVolume = false;
};

}  // namespace Engine
