/*
 * Drives a SoundManager through scene loads and checks when the music changes clip, how the music
 * and listener volumes fade and how UI sounds play. A test begins with Start, which loads scene 0
 * and leaves `manager` pointing at the component made there. It then alternates world.Load, which
 * takes the build index first, with world.Run, which lets seconds pass. Results are read from the
 * manager's fields, from its music source or from the voices of the test audio device.
 */
#include "game/src/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "game/src/audio/ClickSound.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

using Testing::SilentClip;

// Build index 0 holds the manager with its music source and the click and refusal sources;
// 1 garage, 2 map, 3 drive.
class SoundManagerTest : public ::testing::Test {
protected:
    // The scene callback is stored and runs when build index 0 is loaded, so `clips` is captured
    // by value and `manager` stays null until then. The order of SoundList matters to the tests:
    // Sound(0) has to play the click.
    void Start(std::vector<std::shared_ptr<Engine::AudioClip>> clips) {
        world.AddScene("First", [this, clips](Engine::World& w) {
            Engine::GameObject& object = w.CreateObject("Sound");
            object.AddComponent<Engine::AudioSource>().SetLoop(true);
            auto& click = w.CreateObject("Click", &object).AddComponent<Engine::AudioSource>();
            click.SetClip(SilentClip("click", 0.5));
            auto& refusal = w.CreateObject("Refusal", &object).AddComponent<Engine::AudioSource>();
            refusal.SetClip(SilentClip("refusal", 0.5));
            manager = &object.AddComponent<SoundManager>();
            manager->SoundList = {Engine::Handle<Engine::AudioSource>(&click),
                                  Engine::Handle<Engine::AudioSource>(&refusal)};
            manager->ClipList = clips;
        });
        world.AddScene("Garage");
        world.AddScene("Map");
        world.AddScene("Drive");
        world.World.Scenes().LoadScene(0);
        world.Frame();
        world.Frame();
        ASSERT_EQ(SoundManager::Instance, manager);
    }
    Engine::AudioSource& Music() const { return *manager->SourceCache; }
    // An idle source gives an empty name, so comparing the result with a clip's name also checks
    // that the music is playing.
    const std::string PlayingClip() const {
        return Music().IsPlaying() ? Music().Clip()->Name() : std::string();
    }
    std::string ClipAt(int index) const {
        return manager->ClipList[static_cast<std::size_t>(index)]->Name();
    }

    Testing::TestWorld world;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, MusicChangesClipAtMostEveryNinetySecondsInTheGarageAndMap) {
    Start({SilentClip("a", 200), SilentClip("b", 200), SilentClip("c", 200)});
    // The first change steps one past the index the manager starts with and wraps: from 2, with
    // three clips, it plays clip 0.
    const int first = (manager->ClipIndex + 1) % 3;
    EXPECT_FALSE(Music().IsPlaying());  // the first screen itself gets no music

    world.Load(1, 0);
    EXPECT_EQ(PlayingClip(), ClipAt(first));
    EXPECT_TRUE(Music().IgnoreListenerVolume());
    world.Run(30.0);
    world.Load(2, 1);  // within 90 s: the same clip goes on
    EXPECT_EQ(PlayingClip(), ClipAt(first));
    EXPECT_GT(Music().Time(), 29.0);

    // 30 s and 61 s make 91 s since the clip began. The load at 30 s must not have restarted that
    // count, or only 61 s would have passed and the clip would go on.
    world.Run(61.0);
    world.Load(2, 1);  // past 90 s: the next clip from its beginning
    EXPECT_EQ(PlayingClip(), ClipAt((first + 1) % 3));
    EXPECT_LT(Music().Time(), 0.1);
}

// With a single clip the next index wraps round to the same one, so the name can't show a change.
// Only the play position can: above 90 s before the load, near 0 after it.
TEST_F(SoundManagerTest, OneClipRestartsAtEachChange) {
    Start({SilentClip("only", 300)});
    world.Load(1, 0);
    world.Run(95.0);
    ASSERT_GT(Music().Time(), 90.0);
    world.Load(2, 1);
    EXPECT_EQ(PlayingClip(), "only");
    EXPECT_LT(Music().Time(), 0.1);
}

TEST_F(SoundManagerTest, MusicFadesOverTwoAndAHalfSecondsOfRealTimeWhileGameTimeStands) {
    Start({SilentClip("a", 200), SilentClip("b", 200)});
    world.World.Time().SetTimeScale(0.0f);
    world.Load(2, 1);
    world.Run(1.25);
    EXPECT_NEAR(manager->MusicValue, 0.5f, 0.02f);
    EXPECT_NEAR(Music().Volume(), manager->MusicValue, 1e-6f);
    // 1.25 s and 1.3 s make 2.55 s, just past the end of the fade, so the value must stop at
    // exactly 1.
    world.Run(1.3);
    EXPECT_FLOAT_EQ(manager->MusicValue, 1.0f);

    world.Load(3, 2);  // the drive scene fades out, then stops the music
    // The name is taken while the music still plays, because PlayingClip returns an empty string
    // once it has stopped.
    const std::string clip = PlayingClip();
    world.Run(1.25);
    EXPECT_NEAR(manager->MusicValue, 0.5f, 0.02f);
    EXPECT_EQ(PlayingClip(), clip);
    world.Run(1.3);
    EXPECT_FLOAT_EQ(manager->MusicValue, 0.0f);
    EXPECT_FALSE(Music().IsPlaying());

    world.Load(2, 1);  // back within 90 s: the stopped clip again, from the start, fading in
    EXPECT_EQ(PlayingClip(), clip);
    EXPECT_LT(Music().Time(), 0.1);
    EXPECT_LT(manager->MusicValue, 0.02f);
}

TEST_F(SoundManagerTest, ListenerVolumeFadesInOneSecondAndEverySceneLoadRestoresIt) {
    Start({SilentClip("a", 200)});
    world.Load(1, 0);  // the first load fades the listener up from 0
    world.Run(0.5);
    EXPECT_NEAR(world.Audio->ListenerVolume(), 0.5f, 0.03f);
    world.Run(0.55);
    EXPECT_FLOAT_EQ(world.Audio->ListenerVolume(), 1.0f);

    world.World.Time().SetTimeScale(0.0f);  // the trip's pause: game time stops first
    manager->DecreaseVolume();
    world.Run(0.5);
    EXPECT_NEAR(manager->VolumeValue, 0.5f, 0.03f);
    manager->IncreaseVolume();  // goes on from where the other fade was
    // Rising from 0.5 for a quarter of a second gives 0.75; a fade that began again at 0 would
    // give only 0.25.
    world.Run(0.25);
    EXPECT_NEAR(manager->VolumeValue, 0.75f, 0.03f);
    manager->DecreaseVolume();
    world.Run(1.0);
    EXPECT_FLOAT_EQ(world.Audio->ListenerVolume(), 0.0f);

    // Music and UI sounds ignore the listener.
    manager->Sound(0);
    // The listener's volume is 0 at this point, so a voice with a gain above 0 is one that the
    // listener doesn't scale.
    for (const auto& [id, voice] : world.Device->Voices())
        EXPECT_GT(voice.Settings.Gain, 0.0f) << voice.Clip->Name();

    // IncreaseVolume isn't called here and game time still stands, so the load alone has to start
    // the fade back up.
    world.Load(2, 1);
    world.Run(1.05);
    EXPECT_FLOAT_EQ(world.Audio->ListenerVolume(), 1.0f);
}

TEST_F(SoundManagerTest, SoundRestartsAStillPlayingClickInsteadOfLayering) {
    Start({SilentClip("a", 200)});
    manager->Sound(0);
    world.Run(0.2);
    manager->Sound(0);
    int clicks = 0;
    // The click lasts 0.5 s, so it is still sounding at 0.2 s. Layering would leave two voices,
    // and ignoring the second call would leave one at about 0.2 s; a count of one near position 0
    // means a restart.
    for (const auto& [id, voice] : world.Device->Voices()) {
        if (voice.Clip->Name() == "click") {
            ++clicks;
            EXPECT_LT(voice.Position, 0.05);
        }
    }
    EXPECT_EQ(clicks, 1);
    manager->Sound(7);  // not a UI sound: nothing plays, nothing breaks
    manager->Sound(-1);
}

TEST_F(SoundManagerTest, ClickSoundGivesItsButtonTheClick) {
    Start({SilentClip("a", 200)});
    Engine::GameObject& object = world.World.CreateObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<ClickSound>();
    world.Frame();
    button.OnPointerClick({});
    bool clicked = false;
    for (const auto& [id, voice] : world.Device->Voices())
        clicked = clicked || voice.Clip->Name() == "click";
    EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace Gravlen
