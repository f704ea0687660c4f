#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"

namespace Engine {
namespace {

// OpenAL Soft's silent output device, so the real backend runs without sound hardware.
std::unique_ptr<OpenAlBackend> SilentDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto device = OpenAlBackend::TryCreate();
    unsetenv("ALSOFT_DRIVERS");
    return device;
}

// With no usable output the sound libraries say nothing of their own; the game says, once,
// that sound is off.
TEST(OpenAlBackendTest, NoDeviceGivesOneLineSayingSoundIsOff) {
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    testing::internal::CaptureStderr();
    auto audio = AudioSystem::Create(false);
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(printed, "WARNING Sound is off: no sound device found\n");
}

TEST(OpenAlBackendTest, HeldPausedAndStoppedVoicesReportTheirState) {
    auto device = SilentDevice();
    if (!device)
        GTEST_SKIP() << "OpenAL Soft has no null output here";
    auto clip = std::make_shared<AudioClip>("tone", 8000, 1, std::vector<std::int16_t>(80000));

    const VoiceId held = device->Start(clip, {1.0f, 0.0f, false});  // pitch 0 from the start
    const VoiceId loop = device->Start(clip, {0.5f, 1.0f, true});
    EXPECT_TRUE(device->IsPlaying(held));
    EXPECT_TRUE(device->IsPlaying(loop));
    EXPECT_EQ(device->Position(held), 0.0);

    device->SetPaused(true);
    device->Change(held, {1.0f, 1.5f, false});  // a pitch change while paused stays paused
    EXPECT_TRUE(device->IsPlaying(held));
    device->SetPaused(false);
    device->Change(held, {1.0f, 0.0f, false});
    device->Update(0.016);
    EXPECT_TRUE(device->IsPlaying(held));

    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
    EXPECT_FALSE(device->IsPlaying(12345));
}

}  // namespace
}  // namespace Engine
