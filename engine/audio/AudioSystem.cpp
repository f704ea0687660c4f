/*
 * Connects the mixer to the engine: it picks a backend, loads clips by file extension, updates the
 * mixer each frame and exposes a player as the AudioSource component. An AudioSource stores its
 * settings itself and creates its AudioPlayer on first need, copying them over. From then on its
 * setters write to both, while playback goes through the player alone.
 */
#include "engine/audio/AudioSystem.h"

#include <span>

#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Engine {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend)
    : _mixer(std::make_shared<AudioMixer>(std::move(backend))) {}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool silent) {
    if (!silent) {
        if (auto device = OpenAlBackend::TryCreate())
            return std::make_unique<AudioSystem>(std::move(device));
        Platform::Log::Warning("Sound is off: no sound device found");
    }
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

void AudioSystem::Attach(World& world) {
    _world = &world;
    // A store that already has a clip loader keeps it, so attaching to another world with the same
    // store registers nothing twice.
    if (!world.Assets().HasLoader<AudioClip>())
        RegisterAudioClipLoader(world.Assets());
}

// Before Attach there is no world to ask for the time, so the mixer is updated with a step of
// zero.
void AudioSystem::EndFrame() {
    // Sound runs on real time: it goes on while game time is stopped.
    _mixer->Update(_world ? _world->Time().UnscaledDeltaTime() : 0.0);
}

void RegisterAudioClipLoader(AssetStore& store) {
    // A name that does not resolve or has another extension gives null without a log line. A file
    // that fails to load is logged and also gives null, so the exception does not reach the store.
    store.RegisterLoader<AudioClip>([](AssetStore& s,
                                       const std::string& name) -> std::shared_ptr<AudioClip> {
        const auto path = s.Resolve(name);
        if (!path)
            return nullptr;
        try {
            // Music stays compressed in its file and is decoded as it plays.
            if (path->extension() == ".ogg")
                return AudioClip::FromVorbisFile(name, *path);
            if (path->extension() != ".wav")
                return nullptr;
            // One read of the whole file: byte by byte costs a scene switch milliseconds.
            const std::string bytes = Platform::Files::ReadAllText(*path);
            // The span only borrows the bytes, which live until this call returns; the clip keeps
            // its samples in a vector of its own.
            return AudioClip::FromWav(
                name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        } catch (const std::exception& e) {
            Platform::Log::Error(e.what());
            return nullptr;
        }
    });
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

AudioPlayer& AudioSource::Player() const {
    if (!_player) {
        auto* system = GetWorld().GetSystem<AudioSystem>();
        // Without an audio system the source still keeps its state, silently.
        _player = std::make_unique<AudioPlayer>(
            system ? system->Mixer()
                   : std::make_shared<AudioMixer>(std::make_unique<NullAudioBackend>()));
        _player->SetClip(_clip);
        _player->SetVolume(_volume);
        _player->SetPitch(_pitch);
        _player->SetLoop(_loop);
        _player->SetIgnoreListenerVolume(_ignoreListenerVolume);
    }
    return *_player;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Copied before the move below, because the field must still hold the clip when the player is
    // created later.
    _clip = clip;
    if (_player)
        _player->SetClip(std::move(clip));
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_player)
        _player->SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_player)
        _player->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_player)
        _player->SetLoop(loop);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    _ignoreListenerVolume = ignore;
    if (_player)
        _player->SetIgnoreListenerVolume(ignore);
}

void AudioSource::Play() {
    Player().Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Player().PlayOneShot(clip, volumeScale);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake)
        Play();
}

// Tests _player directly instead of calling Player(), so disabling a source that was never used
// does not create one. Stopping ends its one-shots too.
void AudioSource::OnDisable() {
    if (_player)
        _player->Stop();
}

// Goes through the setters, which do not create a player, so the settings can be read before the
// object is in its world. A setter runs only when the reader reports its field.
void AudioSource::Read(FieldReader& fields) {
    std::shared_ptr<AudioClip> clip;
    if (fields.Asset("Clip", clip))
        SetClip(clip);
    float value = 0.0f;
    if (fields.Field("Volume", value))
        SetVolume(value);
    if (fields.Field("Pitch", value))
        SetPitch(value);
    bool flag = false;
    if (fields.Field("Loop", flag))
        SetLoop(flag);
    if (fields.Field("IgnoreListenerVolume", flag))
        SetIgnoreListenerVolume(flag);
    fields.Field("PlayOnAwake", PlayOnAwake);
}

// These getters report the player's limited values, and they create the player if there is none
// yet.
void AudioSource::Describe(nlohmann::json& out) const {
    out["Clip"] = Clip() ? Clip()->Name() : "";
    out["Playing"] = IsPlaying();
    out["Volume"] = Volume();
    out["Pitch"] = Pitch();
}

}  // namespace Engine
