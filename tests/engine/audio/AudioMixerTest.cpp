/*
 * Plays clips through AudioPlayer and AudioMixer into a NullAudioBackend, whose voices can be read
 * back for position, gain and clip. Time passes through Update alone, so positions are plain sums
 * that a test can state exactly. The players of a test share the fixture's mixer, and with it the
 * listener volume and the global pause.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"

namespace Engine {
namespace {

// A silent mono clip at 1000 samples a second, so 2.0 seconds takes 2000 samples.
std::shared_ptr<AudioClip> Clip(double seconds) {
    return std::make_shared<AudioClip>(
        "tone", 1000, 1, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000)));
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, which leaves the local pointer empty. The mixer owns the backend,
        // so this pointer is good for as long as the mixer lives.
        _backend = backend.get();
        _mixer = std::make_shared<AudioMixer>(std::move(backend));
    }
    // For use when one voice exists. The count is checked without stopping the test, and the first
    // voice is then read.
    const NullAudioBackend::Voice& OnlyVoice() const {
        EXPECT_EQ(_backend->Voices().size(), 1u);
        return _backend->Voices().begin()->second;
    }
    NullAudioBackend* _backend;
    std::shared_ptr<AudioMixer> _mixer;
};

TEST_F(AudioMixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioPlayer player(_mixer);
    player.PlayOneShot(Clip(1.0));
    _mixer->Update(0.5);
    player.PlayOneShot(Clip(1.0));
    EXPECT_EQ(_backend->Voices().size(), 2u);
    _mixer->Update(0.6);  // the first ends, the second is at 0.6
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(OnlyVoice().Position, 0.6, 1e-9);
    // The second shot reaches 0.6 + 0.5 = 1.1 s, past its length of 1 s.
    _mixer->Update(0.5);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioMixerTest, PlayRestartsTheMainVoiceFromTheStart) {
    AudioPlayer player(_mixer);
    player.SetClip(Clip(1.0));
    player.Play();
    _mixer->Update(0.4);
    EXPECT_NEAR(player.Time(), 0.4, 1e-9);
    // Play replaces the player's main voice, where PlayOneShot would add another beside it.
    player.Play();
    EXPECT_EQ(_backend->Voices().size(), 1u);
    EXPECT_EQ(player.Time(), 0.0);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(_backend->Voices().empty());
}

TEST_F(AudioMixerTest, PitchZeroHoldsTheSoundWhereItIs) {
    AudioPlayer player(_mixer);
    player.SetClip(Clip(1.0));
    player.Play();
    _mixer->Update(0.25);
    player.SetPitch(0.0f);
    _mixer->Update(10.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.25, 1e-9);
    // Pitch scales how fast the position moves: 0.25 s at pitch 2 adds 0.5 to the 0.25 held so
    // far. Below zero it is raised to 0, so sounds do not run backwards.
    player.SetPitch(2.0f);
    _mixer->Update(0.25);
    EXPECT_NEAR(player.Time(), 0.75, 1e-9);
    player.SetPitch(-1.0f);
    EXPECT_EQ(player.Pitch(), 0.0f);
}

TEST_F(AudioMixerTest, LoopingVoiceWrapsAround) {
    AudioPlayer player(_mixer);
    player.SetClip(Clip(1.0));
    player.SetLoop(true);
    player.Play();
    // Two full rounds of the 1 s clip and half of a third.
    _mixer->Update(2.5);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
}

TEST_F(AudioMixerTest, ListenerVolumeScalesOnlyPlayersThatDoNotIgnoreIt) {
    struct Case {
        bool Ignore;
        float Volume;
        float Listener;
        float Gain;
    };
    // Gain is volume times listener volume, or the volume alone when the listener is ignored: 0.5
    // * 0.5 = 0.25 against 0.5. Values above 1 are held back, so 2.0 with 1.5 gives 1 and not 3.
    const Case cases[] = {
        {false, 1.0f, 0.5f, 0.5f}, {true, 1.0f, 0.5f, 1.0f},  {false, 0.5f, 0.5f, 0.25f},
        {true, 0.5f, 0.0f, 0.5f},  {false, 0.8f, 0.0f, 0.0f}, {false, 2.0f, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ignore " << c.Ignore << " volume " << c.Volume
                                        << " listener " << c.Listener);
        // The mixer outlives the case, so the listener volume of the case before is undone. The
        // player does not, and its voice has to go with it for OnlyVoice to find one.
        _mixer->SetListenerVolume(1.0f);
        AudioPlayer player(_mixer);
        player.SetIgnoreListenerVolume(c.Ignore);
        player.SetVolume(c.Volume);
        player.SetClip(Clip(1.0));
        player.Play();
        // A change of the listener volume reaches a voice that already plays.
        _mixer->SetListenerVolume(c.Listener);
        EXPECT_FLOAT_EQ(OnlyVoice().Settings.Gain, c.Gain);
    }
}

TEST_F(AudioMixerTest, OneShotGainFollowsListenerVolumeWithItsScale) {
    AudioPlayer world(_mixer);
    world.PlayOneShot(Clip(1.0), 0.5f);
    // The shot's own scale must be remembered after it starts: 0.5 * 0.5 = 0.25.
    _mixer->SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(OnlyVoice().Settings.Gain, 0.25f);
}

TEST_F(AudioMixerTest, GlobalPauseHoldsEveryVoiceIncludingNewOnes) {
    AudioPlayer music(_mixer);
    music.SetClip(Clip(1.0));
    music.Play();
    _mixer->Update(0.2);
    _mixer->SetPaused(true);
    AudioPlayer click(_mixer);
    // A sound started during the pause counts as playing but does not move on.
    click.PlayOneShot(Clip(1.0));
    _mixer->Update(5.0);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.2, 1e-9);
    _mixer->SetPaused(false);
    _mixer->Update(0.3);
    // The 5 s spent paused add nothing: 0.2 + 0.3 = 0.5.
    EXPECT_NEAR(music.Time(), 0.5, 1e-9);
}

TEST_F(AudioMixerTest, ChangingTheClipStopsTheOldOne) {
    AudioPlayer player(_mixer);
    player.SetClip(Clip(1.0));
    player.Play();
    player.SetClip(Clip(2.0));
    // Setting a clip ends the old voice without starting a new one; that takes another Play.
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_DOUBLE_EQ(OnlyVoice().Clip->Length(), 2.0);
}

}  // namespace
}  // namespace Engine
