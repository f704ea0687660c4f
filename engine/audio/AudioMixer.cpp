/*
 * Turns each player's volume, pitch and loop settings into voices on the backend. A player keeps
 * the ids of the voices it started: Play and PlayOneShot obtain them, the setters resend settings
 * to them through Apply, and Stop gives them up. Update advances the backend and then lets every
 * player forget voices that have ended. The mixer holds plain pointers to its players, which add
 * themselves on construction and remove themselves on destruction, while each player shares
 * ownership of the mixer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// NaN is caught first because std::clamp compares with it, finds both tests false and returns it
// unchanged.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) {}

void AudioMixer::SetListenerVolume(float volume) {
    _listenerVolume = Clamp01(volume);
    for (AudioPlayer* player : _players)
        if (!player->IgnoreListenerVolume())
            player->Apply();
}

void AudioMixer::SetPaused(bool paused) {
    _paused = paused;
    _backend->SetPaused(paused);
}

void AudioMixer::Update(double dt) {
    _backend->Update(dt);
    // Runs after the backend's own update, so a voice that ended in this step is forgotten in the
    // same call.
    for (AudioPlayer* player : _players)
        player->DropFinished();
}

void AudioMixer::Remove(AudioPlayer* player) {
    std::erase(_players, player);
}

AudioPlayer::AudioPlayer(std::shared_ptr<AudioMixer> mixer) : _mixer(std::move(mixer)) {
    _mixer->Add(this);
}

AudioPlayer::~AudioPlayer() {
    Stop();
    _mixer->Remove(this);
}

// Setting the same clip again leaves the main voice playing. One-shots go on either way, and a new
// clip stays silent until Play.
void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip)
        return;
    if (_main != 0)
        _mixer->Backend().Stop(_main);
    _main = 0;
    _clip = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    _volume = Clamp01(volume);
    Apply();
}

void AudioPlayer::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 0.0f : std::max(pitch, 0.0f);
    Apply();
}

void AudioPlayer::SetLoop(bool loop) {
    _loop = loop;
    Apply();
}

void AudioPlayer::SetIgnoreListenerVolume(bool ignore) {
    _ignoreListenerVolume = ignore;
    Apply();
}

// With volume 0.5, listener 0.5 and scale 2 the gain is 0.5; a player that ignores the listener
// gets 1.0.
float AudioPlayer::EffectiveGain(float volumeScale) const {
    const float listener = _ignoreListenerVolume ? 1.0f : _mixer->ListenerVolume();
    return _volume * listener * volumeScale;
}

VoiceSettings AudioPlayer::MainSettings() const {
    return {EffectiveGain(), _pitch, _loop};
}

void AudioPlayer::Play() {
    IAudioBackend& backend = _mixer->Backend();
    if (_main != 0)
        backend.Stop(_main);
    _main = _clip ? backend.Start(_clip, MainSettings()) : 0;
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    const float scale = std::max(volumeScale, 0.0f);
    // Id 0 means the backend started no voice, so nothing is recorded. The scale is stored with
    // the id because Apply must recompute this gain when a volume changes.
    const VoiceId voice = _mixer->Backend().Start(clip, {EffectiveGain(scale), _pitch, false});
    if (voice != 0)
        _oneShots.push_back({voice, scale});
}

void AudioPlayer::Stop() {
    IAudioBackend& backend = _mixer->Backend();
    if (_main != 0)
        backend.Stop(_main);
    _main = 0;
    for (const OneShot& shot : _oneShots)
        backend.Stop(shot.Voice);
    _oneShots.clear();
}

bool AudioPlayer::IsPlaying() const {
    const IAudioBackend& backend = _mixer->Backend();
    if (_main != 0 && backend.IsPlaying(_main))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& s) { return backend.IsPlaying(s.Voice); });
}

double AudioPlayer::Time() const {
    return _main != 0 ? _mixer->Backend().Position(_main) : 0.0;
}

void AudioPlayer::Apply() {
    IAudioBackend& backend = _mixer->Backend();
    if (_main != 0)
        backend.Change(_main, MainSettings());
    for (const OneShot& shot : _oneShots)
        backend.Change(shot.Voice, {EffectiveGain(shot.Scale), _pitch, false});
}

void AudioPlayer::DropFinished() {
    IAudioBackend& backend = _mixer->Backend();
    if (_main != 0 && !backend.IsPlaying(_main))
        _main = 0;
    std::erase_if(_oneShots, [&](const OneShot& s) { return !backend.IsPlaying(s.Voice); });
}

}  // namespace Engine
