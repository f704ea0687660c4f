#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> Wav(int format, int channels, int bits, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(format), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(8000, 4);
    put(static_cast<std::uint32_t>(8000 * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::uint8_t> FloatBytes(float v) {
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

TEST(AudioClipTest, DecodesSampleFormatsToSixteenBit) {
    struct Case {
        const char* Name;
        int Format, Channels, Bits;
        std::vector<std::uint8_t> Data;
        std::vector<std::int16_t> Samples;
    };
    const Case cases[] = {
        {"8-bit", 1, 1, 8, {0, 128, 255}, {-32768, 0, 32512}},
        {"16-bit stereo", 1, 2, 16, {0x01, 0x00, 0xFF, 0xFF}, {1, -1}},
        {"24-bit", 1, 1, 24, {0x00, 0x34, 0x12}, {0x1234}},
        {"float clamps", 3, 1, 32, FloatBytes(2.0f), {32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto clip = AudioClip::FromWav("t", Wav(c.Format, c.Channels, c.Bits, c.Data));
        EXPECT_EQ(clip->Channels(), c.Channels);
        EXPECT_EQ(clip->SampleRate(), 8000);
        EXPECT_EQ(clip->Samples(), c.Samples);
    }
}

TEST(AudioClipTest, RejectsMalformedFiles) {
    auto truncated = Wav(1, 1, 16, {1, 2, 3, 4});
    truncated.resize(truncated.size() - 2);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'X'},
        truncated,
        Wav(2, 1, 16, {0, 0}),  // ADPCM
        Wav(1, 6, 16, {0, 0}),  // six channels
        Wav(3, 1, 16, {0, 0}),  // 16-bit float does not exist
    };
    for (const auto& bytes : bad)
        EXPECT_THROW(AudioClip::FromWav("bad", bytes), std::runtime_error);
}

TEST(AudioClipTest, EveryShippedSoundDecodes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(GRAVLEN_ASSETS_DIR) + "/sounds")) {
        if (entry.path().extension() != ".wav")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::shared_ptr<AudioClip> clip;
        ASSERT_NO_THROW(clip = AudioClip::FromWav(entry.path().stem().string(), bytes));
        EXPECT_GT(clip->Length(), 0.01);
    }
}

}  // namespace
}  // namespace Engine
