#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Assets.h"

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

// Calls Update every few milliseconds until done() holds; false when it does not within 10 s.
bool UpdateUntil(OpenAlBackend& device, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        device.Update(0.005);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Music streams through a few short buffers refilled by Update: it plays on past what was
// first queued, loops, plays on after a stretch without refills, and ends when it stops
// looping. Pitch 4 plays the 4 s road music in 1 s, so the device runs through the buffers
// four times as fast.
TEST(OpenAlBackendTest, StreamedMusicPlaysOnLoopsAndEnds) {
    auto device = SilentDevice();
    if (!device)
        GTEST_SKIP() << "OpenAL Soft has no null output here";
    AssetStore assets(GRAVLEN_ASSETS_DIR);
    RegisterAudioClipLoader(assets);
    const auto clip = assets.Load<AudioClip>("sounds/music_road");
    ASSERT_TRUE(clip && clip->IsStreamed());
    const double queued = OpenAlBackend::StreamBuffers *
                          static_cast<double>(OpenAlBackend::StreamBufferFrames) /
                          clip->SampleRate();
    ASSERT_LT(queued, clip->Length() / 2);

    const VoiceId voice = device->Start(clip, {1.0f, 4.0f, true});
    ASSERT_NE(voice, 0u);
    double last = 0.0, furthest = 0.0;
    bool wrapped = false, inside = true;
    EXPECT_TRUE(UpdateUntil(*device, [&] {
        const double at = device->Position(voice);
        inside = inside && at >= 0.0 && at < clip->Length() && device->IsPlaying(voice);
        furthest = std::max(furthest, at);
        wrapped = wrapped || at < last - clip->Length() / 2;
        last = at;
        return wrapped && at > queued;
    }));
    EXPECT_TRUE(inside);
    EXPECT_GT(furthest, clip->Length() - queued);

    // Longer than the queued buffers last without a refill: the voice stays, and goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetPaused(true);  // held while dry, it keeps its place
    const double held = device->Position(voice);
    for (int i = 0; i < 3; ++i)
        device->Update(0.016);
    EXPECT_EQ(device->Position(voice), held);
    device->SetPaused(false);
    device->Update(0.5);
    const double refilled = device->Position(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // it plays, untouched
    EXPECT_GT(std::abs(device->Position(voice) - refilled), 0.01);

    device->Change(voice, {1.0f, 4.0f, false});
    EXPECT_TRUE(UpdateUntil(*device, [&] { return !device->IsPlaying(voice); }));

    const VoiceId stopped = device->Start(clip, {1.0f, 1.0f, false});
    EXPECT_TRUE(device->IsPlaying(stopped));
    device->Stop(stopped);
    EXPECT_FALSE(device->IsPlaying(stopped));
}

}  // namespace
}  // namespace Engine
