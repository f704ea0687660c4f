/*
 * Builds two AudioSource components from a JSON template and follows their fields to the voices of
 * a NullAudioBackend. One source starts by itself and ignores the listener volume, the other is
 * started by hand and follows it, so a single change of that volume shows both behaviours.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

TEST(AudioSourceTest, SourcesFromSceneFilesShareTheWorldsListener) {
    WorldOptions options;
    options.AssetsRoot = GRAVLEN_ASSETS_DIR;
    World world(options);
    // The component types and the audio system have to be in place before Instantiate, because the
    // template names the type and a source may start to play as it is created.
    RegisterAudioComponents(world.Registry());
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the backend is moved into the system, which owns it from then on.
    NullAudioBackend& device = *backend;
    auto& audio = world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    world.Assets().AddTemplate("Speakers", nlohmann::json::parse(R"({
      "name": "Speakers",
      "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
           "Clip": "sounds/music_road", "Loop": true, "Volume": 0.5,
           "IgnoreListenerVolume": true, "PlayOnAwake": true}}]},
        {"name": "Engine", "components": [{"type": "AudioSource", "fields": {
           "Clip": "sounds/engine_loop", "Loop": true, "Pitch": 0.8}}]}
      ]})"));
    GameObject& speakers = world.Instantiate("Speakers");
    auto* music = speakers.Find("Music")->GetComponent<AudioSource>();
    auto* engine = speakers.Find("Engine")->GetComponent<AudioSource>();
    ASSERT_TRUE(music->Clip());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(engine->IsPlaying());
    engine->Play();

    audio.SetListenerVolume(0.25f);
    auto gainOf = [&](const std::string& clip) {
        for (const auto& [id, voice] : device.Voices())
            if (voice.Clip->Name() == clip)
                return voice.Settings.Gain;
        // No gain is negative, so a clip without a voice fails the comparison.
        return -1.0f;
    };
    // The music keeps its own volume of 0.5, while the engine, with no volume in the template,
    // plays at 1 * 0.25.
    EXPECT_FLOAT_EQ(gainOf("sounds/music_road"), 0.5f);
    EXPECT_FLOAT_EQ(gainOf("sounds/engine_loop"), 0.25f);

    speakers.SetActive(false);  // hidden sources fall silent
    EXPECT_TRUE(device.Voices().empty());
}

}  // namespace
}  // namespace Engine
