#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Plays nothing but advances every voice as a device would, so tests and headless runs can
// inspect what sounds, how loud, at which pitch and where.
class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        std::shared_ptr<AudioClip> Clip;
        VoiceSettings Settings;
        double Position = 0.0;
    };

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetPaused(bool paused) override { _paused = paused; }
    void Update(double dt) override;

    bool IsPaused() const { return _paused; }
    // The voice while it plays, else null.
    const Voice* Find(VoiceId voice) const;
    const std::unordered_map<VoiceId, Voice>& Voices() const { return _voices; }

private:
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
    bool _paused = false;
};

}  // namespace Engine
