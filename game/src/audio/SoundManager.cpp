/*
 * Plays UI sounds by index and runs two independent fades on real frame time: one on the music
 * source's own volume, one on the listener volume. Each loaded scene decides the music: scenes
 * numbered below Drive fade it in, perhaps with a new clip, and the others fade it out. The fades
 * are routines that step a stored value every frame, so a running one must be stopped before its
 * opposite starts.
 */
#include "game/src/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "platform/Log.h"

namespace Gravlen {

void SoundManager::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("SoundList", SoundList);
    // Clips load by name once the object is in its world.
    fields.Field("ClipList", _clipNames);
}

// A clip that fails to load is logged and left out, so ClipList can be shorter than the name list
// or empty; later code checks for empty before it indexes.
void SoundManager::Awake() {
    for (const std::string& name : _clipNames) {
        if (auto clip = GetWorld().Assets().Load<Engine::AudioClip>(name))
            ClipList.push_back(std::move(clip));
        else
            Platform::Log::Error("[Sound] no music clip \"" + name + "\"");
    }
}

void SoundManager::Start() {
    Instance = this;
    DontDestroyOnLoad(Object());
    auto* source = GetComponent<Engine::AudioSource>();
    if (!source)
        source = &Object().AddComponent<Engine::AudioSource>();
    // Music and UI sounds ignore the listener volume, so they stay audible while the volume fade
    // turns everything else down.
    source->SetIgnoreListenerVolume(true);
    SourceCache = Engine::Handle<Engine::AudioSource>(source);
    // SceneLoaded advances the index before it uses it, so with three clips a pick of 1 makes clip
    // 2 the first one heard.
    if (!ClipList.empty())
        ClipIndex = GetWorld().Random().Range(0, static_cast<int>(ClipList.size()) - 1);
    for (auto& sound : SoundList)
        sound->SetIgnoreListenerVolume(true);
    // The listener captures a bare this, so OnDestroy has to remove it by this key.
    _sceneLoadedKey =
        GetWorld().Scenes().SceneLoaded.Add([this](Engine::Scene& scene) { SceneLoaded(scene); });
}

void SoundManager::OnDestroy() {
    if (_sceneLoadedKey)
        GetWorld().Scenes().SceneLoaded.Remove(_sceneLoadedKey);
    _sceneLoadedKey = nullptr;
    if (Instance == this)
        Instance = nullptr;
}

void PlayUiSound(UiSound InSound) {
    if (SoundManager::Instance)
        SoundManager::Instance->Sound(static_cast<int>(InSound));
}

void SoundManager::Sound(int SoundIndex) {
    if (SoundIndex < 0 || SoundIndex >= static_cast<int>(SoundList.size())) {
        Platform::Log::Warning("[Sound] no UI sound " + std::to_string(SoundIndex));
        return;
    }
    SoundList[static_cast<std::size_t>(SoundIndex)]->Play();
}

// A fade starts from the current VolumeValue, so reversing one halfway takes half a second, not a
// full one.
void SoundManager::IncreaseVolume() {
    StopVolumeRoutine();
    VolumeRoutine = StartRoutine(SetIncreaseVolume());
}

void SoundManager::DecreaseVolume() {
    StopVolumeRoutine();
    VolumeRoutine = StartRoutine(SetDecreaseVolume());
}

void SoundManager::SceneLoaded(Engine::Scene& /*scene*/) {
    if (MusicRoutine.IsRunning())
        StopRoutine(MusicRoutine);
    MusicRoutine = {};
    if (GameData::SceneIndex < SceneIndex::Drive) {
        const double now = GetWorld().Time().RealtimeSinceStartup();
        // Clips change only on a scene load, and only once PlayTime has passed: a change at 100 s
        // keeps the clip for loads up to 190 s.
        if (now > PlayTime && !ClipList.empty() && SourceCache) {
            ClipIndex = (ClipIndex + 1) % static_cast<int>(ClipList.size());
            // Stopping first makes a one-clip list restart its clip too.
            SourceCache->Stop();
            SourceCache->SetClip(ClipList[static_cast<std::size_t>(ClipIndex)]);
            PlayTime = static_cast<float>(now + ClipChangeSeconds);
        }
        MusicRoutine = StartRoutine(SetIncreaseMusic());
    } else {
        MusicRoutine = StartRoutine(SetDecreaseMusic());
    }
    // VolumeValue starts at 0, so the first scene load raises the listener volume, as does a load
    // after a pause fade.
    if (VolumeValue < 1.0f)
        IncreaseVolume();
}

float SoundManager::RealFrameTime() const {
    return GetWorld().Time().UnscaledDeltaTime();
}

Engine::Routine SoundManager::SetIncreaseMusic() {
    if (SourceCache && !SourceCache->IsPlaying())
        SourceCache->Play();
    while (MusicValue < 1.0f) {
        MusicValue = std::clamp(MusicValue + MusicFadeRate * RealFrameTime(), 0.0f, 1.0f);
        if (SourceCache)
            SourceCache->SetVolume(MusicValue);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine SoundManager::SetDecreaseMusic() {
    while (MusicValue > 0.0f) {
        MusicValue = std::clamp(MusicValue - MusicFadeRate * RealFrameTime(), 0.0f, 1.0f);
        if (SourceCache)
            SourceCache->SetVolume(MusicValue);
        co_await Engine::NextFrame{};
    }
    // Stopping at silence lets SetIncreaseMusic see a source that is not playing and start it
    // again.
    if (SourceCache)
        SourceCache->Stop();
}

Engine::Routine SoundManager::SetIncreaseVolume() {
    while (VolumeValue < 1.0f) {
        VolumeValue = std::clamp(VolumeValue + RealFrameTime(), 0.0f, 1.0f);
        ApplyListenerVolume();
        co_await Engine::NextFrame{};
    }
}

Engine::Routine SoundManager::SetDecreaseVolume() {
    while (VolumeValue > 0.0f) {
        VolumeValue = std::clamp(VolumeValue - RealFrameTime(), 0.0f, 1.0f);
        ApplyListenerVolume();
        co_await Engine::NextFrame{};
    }
}

void SoundManager::StopVolumeRoutine() {
    if (VolumeRoutine.IsRunning())
        StopRoutine(VolumeRoutine);
    VolumeRoutine = {};
}

void SoundManager::ApplyListenerVolume() {
    if (auto* audio = GetWorld().GetSystem<Engine::AudioSystem>())
        audio->SetListenerVolume(VolumeValue);
}

}  // namespace Gravlen
