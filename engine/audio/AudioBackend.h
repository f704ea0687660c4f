#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

// What a playing voice is told; gains are final (listener volume already applied).
struct VoiceSettings {
    float Gain = 1.0f;
    float Pitch = 1.0f;  // 0 holds the voice where it is
    bool Loop = false;
};

using VoiceId = std::uint32_t;

// Plays voices. The mixer above keeps the game-facing state; a backend only sounds it.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Starts the clip from its beginning; returns a non-zero id, or 0 when the device has no
    // voice left (the sound is dropped).
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip,
                          const VoiceSettings& settings) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // True until the voice ends or is stopped; a held or paused voice still plays.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId voice) const = 0;
    // Holds every voice (and those started while paused) without losing their place.
    virtual void SetPaused(bool paused) = 0;
    // Real seconds since the last call.
    virtual void Update(double dt) = 0;
};

}  // namespace Engine
