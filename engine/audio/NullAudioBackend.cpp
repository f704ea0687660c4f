/*
 * Simulates playback by keeping a position in seconds for each voice in a map. Update moves the
 * positions on and erases voices that finish, so being in the map is what counts as playing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace Engine {

VoiceId NullAudioBackend::Start(const std::shared_ptr<AudioClip>& clip,
                                const VoiceSettings& settings) {
    // Ids start at 1, which leaves 0 free for the players' "no voice".
    const VoiceId id = _nextId++;
    _voices.emplace(id, Voice{clip, settings, 0.0});
    return id;
}

void NullAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.Settings = settings;
}

void NullAudioBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return _voices.contains(voice);
}

double NullAudioBackend::Position(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? found->Position : 0.0;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

// For a 2 s clip at pitch 1.5, a step of 0.2 moves position 1.8 to 2.1: a looping voice wraps to
// 0.1, any other is erased. A clip of zero length is erased even when looping, which also keeps
// fmod from dividing by zero.
void NullAudioBackend::Update(double dt) {
    if (_paused || dt <= 0.0)
        return;
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        const double length = v.Clip ? v.Clip->Length() : 0.0;
        v.Position += dt * v.Settings.Pitch;
        if (v.Position >= length) {
            if (v.Settings.Loop && length > 0.0) {
                v.Position = std::fmod(v.Position, length);
            } else {
                it = _voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace Engine
