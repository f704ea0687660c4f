#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Sounds voices through OpenAL Soft on the default output device.
class OpenAlBackend final : public IAudioBackend {
public:
    // Null when there is no usable output device.
    static std::unique_ptr<OpenAlBackend> TryCreate();
    ~OpenAlBackend() override;

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Update(double dt) override;

private:
    struct Device;
    struct Buffer;
    struct Voice;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    bool ShouldRun(const Voice& voice) const;

    // Declared first so it is destroyed last, after every source and buffer.
    std::unique_ptr<Device> _device;
    std::unordered_map<const AudioClip*, std::unique_ptr<Buffer>> _buffers;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> _voices;
    VoiceId _nextId = 1;
    bool _paused = false;
};

}  // namespace Engine
