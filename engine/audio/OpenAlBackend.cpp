#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/Log.h"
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

namespace {

ALenum FormatOf(const AudioClip& clip) {
    return clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

struct OpenAlBackend::Stream {
    std::shared_ptr<AudioClip> Clip;
    std::unique_ptr<AudioStream> Decoder;
    std::array<ALuint, StreamBuffers> Buffers{};
    std::array<std::size_t, StreamBuffers> Frames{};  // of each buffer while it is queued
    std::vector<std::int16_t> Piece;                  // one buffer's samples, decoded
    std::uint64_t PlayedFrames = 0;  // of the buffers played and taken off the source
    bool Ended = false;              // the decoder reached the end of a clip that does not loop
    bool HaveBuffers = false;
    ~Stream() {
        if (HaveBuffers)
            alDeleteBuffers(StreamBuffers, Buffers.data());
    }

    // Decodes the next piece into the buffer of slot and queues it on source; false once the
    // clip has nothing more to give.
    bool Queue(ALuint source, std::size_t slot, bool loop) {
        if (Ended)
            return false;
        const std::size_t samples = Decoder->Fill(Piece, loop);
        Ended = samples < Piece.size();
        if (samples == 0)
            return false;
        alBufferData(Buffers[slot], FormatOf(*Clip), Piece.data(),
                     static_cast<ALsizei>(samples * sizeof(Piece[0])), Clip->SampleRate());
        Frames[slot] = samples / static_cast<std::size_t>(Clip->Channels());
        alSourceQueueBuffers(source, 1, &Buffers[slot]);
        return true;
    }
};

struct OpenAlBackend::Voice {
    ALuint Source = 0;
    VoiceSettings Settings;
    std::unique_ptr<Stream> Streaming;  // destroyed after the source has let go of its buffers
    ~Voice() {
        alSourceStop(Source);
        alSourcei(Source, AL_BUFFER, 0);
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
    alBufferData(buffer->Id, FormatOf(*clip), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->SampleRate());
    const unsigned id = buffer->Id;
    _buffers.emplace(clip.get(), std::move(buffer));
    return id;
}

bool OpenAlBackend::ShouldRun(const Voice& voice) const {
    return !_paused && voice.Settings.Pitch > 0.0f;
}

bool OpenAlBackend::IsAlive(const Voice& voice) const {
    ALint state = 0;
    alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED)
        return true;
    // A stream that ran dry before its end still plays: Update queues more and restarts it.
    return voice.Streaming && !voice.Streaming->Ended;
}

void OpenAlBackend::Refill(Voice& voice) {
    ALint state = 0;
    alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
    // A source that ran dry counts every buffer on it as played, even those just queued, so
    // it is refilled only as it starts again.
    const bool dry = state == AL_STOPPED;
    if (dry && !ShouldRun(voice))
        return;
    Stream& stream = *voice.Streaming;
    ALint played = 0;
    alGetSourcei(voice.Source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint id = 0;
        alSourceUnqueueBuffers(voice.Source, 1, &id);
        const auto slot = static_cast<std::size_t>(
            std::find(stream.Buffers.begin(), stream.Buffers.end(), id) - stream.Buffers.begin());
        if (slot >= stream.Buffers.size())
            continue;
        stream.PlayedFrames += stream.Frames[slot];
        stream.Frames[slot] = 0;
        stream.Queue(voice.Source, slot, voice.Settings.Loop);
    }
    ALint queued = 0;
    alGetSourcei(voice.Source, AL_BUFFERS_QUEUED, &queued);
    if (dry && queued > 0)
        alSourcePlay(voice.Source);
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
    voice->Settings = settings;
    if (clip->IsStreamed()) {
        auto stream = std::make_unique<Stream>();
        try {
            stream->Decoder = clip->OpenStream();
        } catch (const std::exception& e) {
            Platform::Log::Error(e.what());
            return 0;
        }
        alGenBuffers(StreamBuffers, stream->Buffers.data());
        if (alGetError() != AL_NO_ERROR)
            return 0;
        stream->HaveBuffers = true;
        stream->Clip = clip;
        stream->Piece.resize(StreamBufferFrames * static_cast<std::size_t>(clip->Channels()));
        for (std::size_t slot = 0; slot < stream->Buffers.size(); ++slot)
            if (!stream->Queue(voice->Source, slot, settings.Loop))
                break;
        voice->Streaming = std::move(stream);
    } else {
        alSourcei(voice->Source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    }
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
    // A stream loops in its decoder; a looping source would replay its queue.
    if (!v.Streaming)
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
    return it != _voices.end() && IsAlive(*it->second);
}

double OpenAlBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end())
        return 0.0;
    const Voice& v = *it->second;
    if (!v.Streaming) {
        ALfloat seconds = 0.0f;
        alGetSourcef(v.Source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    // The offset counts from the first buffer still queued.
    const Stream& stream = *v.Streaming;
    ALint offset = 0;
    alGetSourcei(v.Source, AL_SAMPLE_OFFSET, &offset);
    std::uint64_t frame = stream.PlayedFrames + static_cast<std::uint64_t>(std::max(offset, 0));
    const std::uint64_t frames = stream.Clip->FrameCount();
    if (v.Settings.Loop && frames > 0)
        frame %= frames;
    else
        frame = std::min(frame, frames);
    return static_cast<double>(frame) / stream.Clip->SampleRate();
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
    for (const auto& [id, v] : _voices)
        if (v->Streaming)
            Refill(*v);
    // Frees the sources of voices that ran to their end.
    std::erase_if(_voices, [this](const auto& entry) { return !IsAlive(*entry.second); });
}

}  // namespace Engine
