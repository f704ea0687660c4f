#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/QuietStderr.h"

namespace Engine {

struct OpenAlBackend::Device {
    ALCdevice* Handle = nullptr;
    ALCcontext* Context = nullptr;
    ~Device() {
        if (Context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Handle)
            alcCloseDevice(Handle);
    }
};

struct OpenAlBackend::Buffer {
    std::shared_ptr<AudioClip> Clip;  // keeps the key's address from being reused
    ALuint Id = 0;
    ~Buffer() { alDeleteBuffers(1, &Id); }
};

struct OpenAlBackend::Voice {
    ALuint Source = 0;
    VoiceSettings Settings;
    ~Voice() {
        alSourceStop(Source);
        alDeleteSources(1, &Source);
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::TryCreate() {
    auto device = std::make_unique<Device>();
    {
        // Without a device the sound libraries print a dozen lines; the caller says one.
        const Platform::QuietStderr quiet;
        device->Handle = alcOpenDevice(nullptr);
        if (!device->Handle)
            return nullptr;
        device->Context = alcCreateContext(device->Handle, nullptr);
    }
    if (!device->Context || alcMakeContextCurrent(device->Context) != ALC_TRUE)
        return nullptr;
    // Gains are computed by the mixer; the device's listener stays at full gain.
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : _device(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() {
    _voices.clear();
    _buffers.clear();
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end())
        return it->second->Id;
    auto buffer = std::make_unique<Buffer>();
    buffer->Clip = clip;
    alGenBuffers(1, &buffer->Id);
    const auto& samples = clip->Samples();
    alBufferData(buffer->Id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip->SampleRate());
    const unsigned id = buffer->Id;
    _buffers.emplace(clip.get(), std::move(buffer));
    return id;
}

bool OpenAlBackend::ShouldRun(const Voice& voice) const {
    return !_paused && voice.Settings.Pitch > 0.0f;
}

VoiceId OpenAlBackend::Start(const std::shared_ptr<AudioClip>& clip,
                             const VoiceSettings& settings) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;  // out of device voices: this one stays silent
    auto voice = std::make_unique<Voice>();
    voice->Source = source;
    alSourcei(voice->Source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcei(voice->Source, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D placement
    const VoiceId id = _nextId++;
    Voice& v = *voice;
    _voices.emplace(id, std::move(voice));
    Change(id, settings);
    // A voice that may not run yet is paused at its start, so it counts as playing.
    alSourcePlay(v.Source);
    if (!ShouldRun(v))
        alSourcePause(v.Source);
    return id;
}

void OpenAlBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    auto it = _voices.find(voice);
    if (it == _voices.end())
        return;
    Voice& v = *it->second;
    const bool wasRunning = ShouldRun(v);
    v.Settings = settings;
    alSourcef(v.Source, AL_GAIN, settings.Gain);
    // The device never sees pitch 0: such a voice is paused instead.
    if (settings.Pitch > 0.0f)
        alSourcef(v.Source, AL_PITCH, settings.Pitch);
    alSourcei(v.Source, AL_LOOPING, settings.Loop ? AL_TRUE : AL_FALSE);
    const bool running = ShouldRun(v);
    if (wasRunning && !running)
        alSourcePause(v.Source);
    if (!wasRunning && running) {
        ALint state = 0;
        alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED)
            alSourcePlay(v.Source);
    }
}

void OpenAlBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end())
        return false;
    ALint state = 0;
    alGetSourcei(it->second->Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end())
        return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(it->second->Source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetPaused(bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    for (const auto& [id, v] : _voices) {
        if (paused) {
            alSourcePause(v->Source);
        } else if (ShouldRun(*v)) {
            ALint state = 0;
            alGetSourcei(v->Source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED)
                alSourcePlay(v->Source);
        }
    }
}

void OpenAlBackend::Update(double) {
    // Frees the sources of voices that ran to their end.
    std::erase_if(_voices, [](const auto& entry) {
        ALint state = 0;
        alGetSourcei(entry.second->Source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    });
}

}  // namespace Engine
