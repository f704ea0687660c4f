/*
 * Checks how audio files become samples, by two routes. Small WAV files are put together in memory
 * by Wav and decoded whole to 16-bit samples, while Ogg Vorbis files are opened as streams that
 * DecodeAll reads piece by piece, so that lengths and loop joins can be compared sample by sample.
 * The shipped sounds are loaded through the asset store, and damaged or vanished files must end in
 * a std::runtime_error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

// Builds a 44-byte header at a fixed 8000 Hz and appends the data. The arguments are not checked,
// which lets the tests below make files with formats that must be refused.
std::vector<std::uint8_t> Wav(int format, int channels, int bits, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        // Writes the low byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Copies four characters and leaves out the string's terminator.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // data.
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(format), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(8000, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 8000 * 2 * 16 / 8 = 32000 and 4.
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
    // Copies the float in the machine's own byte order, which is the order of a WAV file on
    // little-endian machines.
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
    // 8-bit samples are unsigned around 128, so 255 becomes (255 - 128) * 256 = 32512 and 0
    // becomes -32768. The 24-bit value 0x123400 loses its lowest byte and leaves 0x1234. A float
    // of 2.0 lies beyond full scale and stops at 32767 instead of wrapping.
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
    // The header still promises four data bytes, but two are left.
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

// The sample size a WAV file's format chunk states (the clip holds 16-bit samples whatever
// the file had).
int WavBits(const std::vector<std::uint8_t>& bytes) {
    // Walks the chunks from byte 12, just past RIFF, the size and WAVE. A chunk has 8 bytes of tag
    // and size before its body, and the bit count lies 14 bytes into the format body, hence at +
    // 22.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 7]) << 24;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && at + 24 <= bytes.size())
            return bytes[at + 22] | bytes[at + 23] << 8;
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Decodes a streamed clip to its end in pieces of the given size.
std::vector<std::int16_t> DecodeAll(const AudioClip& clip, std::size_t piece, bool loop,
                                    std::size_t limit) {
    auto stream = clip.OpenStream();
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> buffer(piece);
    // A looping stream has no end, so the limit stops it. Whole pieces are added, so the result
    // can run past the limit by up to piece - 1 samples.
    while (all.size() < limit) {
        const std::size_t got = stream->Fill(buffer, loop);
        // Just the first got samples are new; the rest of the buffer may still hold the piece
        // before.
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        if (got < buffer.size())
            break;
    }
    return all;
}

// Every sound the game ships, loaded as the game loads it: 44.1 kHz 16-bit; music stereo Ogg
// Vorbis, streamed, decoding to the length its headers give.
TEST(AudioClipTest, EveryShippedSoundIsFullQuality) {
    AssetStore assets(GRAVLEN_ASSETS_DIR);
    RegisterAudioClipLoader(assets);
    const std::filesystem::path root = std::string(GRAVLEN_ASSETS_DIR) + "/sounds";
    int wavs = 0, oggs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path& file = entry.path();
        SCOPED_TRACE(file.string());
        // Turns the path back into an asset name: sounds/a/b.wav gives "sounds/a/b", without
        // extension and with forward slashes on any platform.
        const std::string name =
            "sounds/" +
            (file.lexically_relative(root).parent_path() / file.stem()).generic_string();
        const auto clip = assets.Load<AudioClip>(name);
        ASSERT_TRUE(clip) << "not a sound the game can load";
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GT(clip->Length(), 0.01);
        const bool music = name.starts_with("sounds/music");
        if (file.extension() == ".wav") {
            ++wavs;
            EXPECT_FALSE(music) << "music is stored as Ogg Vorbis";
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(WavBits({std::istreambuf_iterator<char>(in), {}}), 16);
        } else {
            ++oggs;
            EXPECT_TRUE(clip->IsStreamed());
            EXPECT_TRUE(clip->Samples().empty());
            if (music) {
                EXPECT_EQ(clip->Channels(), 2);
            }
            // Two samples per stereo frame. The limit is one higher so that a stream longer than
            // its stated length gives a different count instead of being cut to the right one.
            const std::size_t samples = clip->FrameCount() * 2;
            EXPECT_EQ(DecodeAll(*clip, 8192, false, samples + 1).size(), samples);
        }
    }
    // Without these two checks an empty sounds folder would pass.
    EXPECT_GT(wavs, 0);
    EXPECT_GT(oggs, 0);
}

// The road music is 4 s: a looping read runs on from its last frame to its first with
// nothing left out or put in, whatever the piece size.
TEST(AudioClipTest, StreamedLoopRunsOnWithoutASeam) {
    AssetStore assets(GRAVLEN_ASSETS_DIR);
    RegisterAudioClipLoader(assets);
    const auto clip = assets.Load<AudioClip>("sounds/music_road");
    ASSERT_TRUE(clip && clip->IsStreamed());
    const std::size_t length = clip->FrameCount() * 2;
    const auto once = DecodeAll(*clip, 4096, false, length + 1);
    ASSERT_EQ(once.size(), length);
    // Both sizes are even, so a piece ends on a whole stereo frame; 3002 samples are 1501 frames.
    for (const std::size_t piece : {std::size_t{8192}, std::size_t{3002}}) {
        SCOPED_TRACE(piece);
        // Two full passes and 1000 samples more take in two joins, from the first pass to the
        // second and from the second to the third.
        const auto looped = DecodeAll(*clip, piece, true, 2 * length + 1000);
        // Has to stop the test on failure, because the comparisons below read that far into
        // looped.
        ASSERT_GE(looped.size(), 2 * length + 1000);
        EXPECT_TRUE(std::equal(once.begin(), once.end(), looped.begin()));
        EXPECT_TRUE(std::equal(once.begin(), once.end(), looped.begin() + length));
        EXPECT_TRUE(std::equal(once.begin(), once.begin() + 1000, looped.begin() + 2 * length));
    }
}

TEST(AudioClipTest, UnreadableMusicFilesFailNamingTheClip) {
    Gravlen::Testing::TempFolder folder;
    const std::filesystem::path wavInDisguise = folder / "wav.ogg";
    std::ofstream(wavInDisguise, std::ios::binary) << std::string(200, 'x');
    // Begins as a real Ogg file and breaks off after 1000 bytes. The block closes both streams, so
    // the file is fully written before it is read.
    std::filesystem::path truncated = folder / "cut.ogg";
    {
        std::ifstream in(std::string(GRAVLEN_ASSETS_DIR) + "/sounds/music_road.ogg",
                         std::ios::binary);
        std::string head(1000, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    for (const auto& file : {wavInDisguise, truncated, folder / "missing.ogg"}) {
        SCOPED_TRACE(file.string());
        try {
            AudioClip::FromVorbisFile("music/bad", file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The clip's name in quotes must be in the message, so that the error leads to the
            // asset and not just to a path.
            EXPECT_NE(std::string(e.what()).find("\"music/bad\""), std::string::npos) << e.what();
        }
    }
    // A clip whose file went away after loading fails when it is opened to play.
    std::filesystem::copy_file(std::string(GRAVLEN_ASSETS_DIR) + "/sounds/music_road.ogg",
                               folder / "gone.ogg");
    const auto clip = AudioClip::FromVorbisFile("gone", folder / "gone.ogg");
    std::filesystem::remove(folder / "gone.ogg");
    EXPECT_THROW(clip->OpenStream(), std::runtime_error);
}

}  // namespace
}  // namespace Engine
