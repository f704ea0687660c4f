#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Sounds voices through OpenAL Soft on the default output device. A clip decoded in memory
// plays from one device buffer; a streamed clip keeps a few short buffers queued on its
// source, refilled by Update as they are used up.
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

    // Per streamed voice: the buffers queued on its source and the frames each holds.
    static constexpr int StreamBuffers = 4;
    static constexpr std::size_t StreamBufferFrames = 8192;

private:
    struct Device;
    struct Buffer;
    struct Stream;
    struct Voice;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    bool ShouldRun(const Voice& voice) const;
    bool IsAlive(const Voice& voice) const;
    // Queues the next pieces of a streamed voice in place of those it has played, and starts
    // its source again when it ran dry while it should run.
    void Refill(Voice& voice);

    // Declared first so it is destroyed last, after every source and buffer.
    std::unique_ptr<Device> _device;
    std::unordered_map<const AudioClip*, std::unique_ptr<Buffer>> _buffers;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> _voices;
    VoiceId _nextId = 1;
    bool _paused = false;
};

}  // namespace Engine
