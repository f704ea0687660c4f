/*
 * Runs the built synth tool as a separate process and judges it by its exit status, its error text
 * and the files it writes. Bad descriptions must fail with status 1 and a message that locates the
 * mistake, while good ones must give audio with the expected format and samples. The last test
 * rebuilds the shipped sounds and compares them with the assets in both directions. Each test
 * writes into its own TempFolder, and the output is read only after synth has exited.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs synth on a description; its exit status.
int Synth(const std::filesystem::path& list, const std::filesystem::path& folder,
          const std::string& errors = "/dev/null") {
    const std::string command = std::string(GRAVLEN_BINARY_DIR) + "/tools/synth " + list.string() +
                                " " + folder.string() + " 2>" + errors;
    // std::system gives a wait status, not an exit code. A run that did not exit normally becomes
    // -1, which matches neither the 0 nor the 1 the tests expect.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened reads as an empty string, so callers notice it by size or content.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SynthTest, BadSoundListsNameTheFileAndThePath) {
    // Where is the path expected in the message, with indexes from zero: /Sounds/0/Notes/1/Length
    // is the second note, after an empty one that must be accepted. Text cut off mid-array has no
    // element to point at, so its path is the root.
    const struct {
        const char* Text;
        const char* Where;
    } cases[] = {
        {R"({"Sounds": [{"Name": "a", "Channels": 1e308, "Notes": []}]})", "/Sounds/0/Channels"},
        {R"({"Sounds": [{"Name": "a", "Channels": 3, "Notes": []}]})", "/Sounds/0/Channels"},
        {R"({"Sounds": [{"Name": "a", "Format": "mp3", "Notes": []}]})", "/Sounds/0/Format"},
        {R"({"Sounds": [{"Name": "a", "Loop": 1, "Notes": []}]})", "/Sounds/0/Loop"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{"Pan": -2}]}]})", "/Sounds/0/Notes/0/Pan"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{}, {"Length": -1}]}]})",
         "/Sounds/0/Notes/1/Length"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{"Start": 1e300}]}]})", "/Sounds/0/Notes/0/Start"},
        {R"({"Sounds": [{"Name": "a", "Notes": [{"Wave": 3}]}]})", "/Sounds/0/Notes/0/Wave"},
        {R"({"Sounds": [{"Notes": []}]})", "/Sounds/0/Name"},
        {R"({"Sounds": 1})", "/Sounds"},
        {R"({"Sounds": [)", ": /: malformed JSON"},
    };
    Gravlen::Testing::TempFolder folder;
    const std::string list = (folder / "sounds.json").string();
    const std::string errors = (folder / "errors.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // synth starts.
        std::ofstream(list, std::ios::trunc) << c.Text;
        // The shell's redirection truncates the errors file on each run, so no message from an
        // earlier case can satisfy the checks.
        EXPECT_EQ(Synth(list, folder.Path(), errors), 1);
        const std::string text = Contents(errors);
        EXPECT_NE(text.find(list), std::string::npos) << text;
        EXPECT_NE(text.find(c.Where), std::string::npos) << text;
    }
}

// An effect comes out as a 44.1 kHz 16-bit mono WAV file, music as stereo Ogg Vorbis at
// 44.1 kHz. A note panned hard left leaves the right side silent, and in a loop the part of
// a note that rings past the end sounds at the start.
TEST(SynthTest, WritesFullQualityEffectsAndStereoMusic) {
    Gravlen::Testing::TempFolder folder;
    // The tune's note runs from 0.4 to 0.6 s in a loop of 0.5 s, so its last 0.1 s must land at 0
    // to 0.1 s.
    std::ofstream(folder / "sounds.json") << R"({"Sounds": [
      {"Name": "beep", "Notes": [{"Length": 0.1, "From": 440}]},
      {"Name": "tune", "Channels": 2, "Format": "ogg", "Loop": true, "Length": 0.5, "Notes": [
        {"Start": 0.4, "Length": 0.2, "From": 440, "Pan": -1, "Attack": 0, "Release": 0}]}]})";
    ASSERT_EQ(Synth(folder / "sounds.json", folder.Path()), 0);

    const std::string wav = Contents(folder / "beep.wav");
    // A 44-byte header, then 0.1 s at 44100 Hz: 4410 samples of two bytes. Stopping here on a
    // mismatch keeps the header reads below within the string.
    ASSERT_EQ(wav.size(), 44u + 4410u * 2u);
    // Reads two bytes, low one first. The unsigned casts matter for bytes from 0x80 up, such as
    // the 0xAC in 44100 (0xAC44), which a signed char would turn negative.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned char>(wav[at]) | static_cast<unsigned char>(wav[at + 1]) << 8;
    };
    EXPECT_EQ(wav.substr(0, 4) + wav.substr(8, 8), "RIFFWAVEfmt ");
    EXPECT_EQ(u16(22), 1);                      // channels
    EXPECT_EQ(u16(24) | u16(26) << 16, 44100);  // sample rate
    EXPECT_EQ(u16(34), 16);                     // bits

    const auto tune = Engine::AudioClip::FromVorbisFile("tune", folder / "tune.ogg");
    EXPECT_EQ(tune->SampleRate(), 44100);
    ASSERT_EQ(tune->Channels(), 2);
    ASSERT_EQ(tune->FrameCount(), 22050u);
    std::vector<std::int16_t> samples(tune->FrameCount() * 2);
    // Counted in samples, not frames: 22050 stereo frames are 44100 samples, left and right
    // alternating.
    ASSERT_EQ(tune->OpenStream()->Fill(samples, false), samples.size());
    // The loudest sample of one side between two times in seconds.
    auto peak = [&](int side, double from, double to) {
        int loudest = 0;
        for (auto i = static_cast<std::size_t>(from * 44100);
             i < static_cast<std::size_t>(to * 44100); ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[2 * i + side])));
        return loudest;
    };
    // The time windows keep clear of the note's edges, and the quiet limit is 300 rather than 0
    // because Vorbis is lossy and does not restore exact silence.
    EXPECT_GT(peak(0, 0.41, 0.49), 10000);
    EXPECT_GT(peak(0, 0.01, 0.09), 10000);  // the wrapped tail
    EXPECT_LT(peak(0, 0.15, 0.35), 300);
    EXPECT_LT(peak(1, 0.0, 0.5), 300);
}

// The shipped sounds are what synth makes of its two descriptions, file for file.
TEST(SynthTest, ShippedSoundsAreWhatTheDescriptionsMake) {
    Gravlen::Testing::TempFolder folder;
    const std::filesystem::path source = std::string(GRAVLEN_SOURCE_DIR) + "/tools/synth";
    // Mirrors the music subfolder of assets/sounds, so the relative names of both trees can match.
    std::filesystem::create_directory(folder / "music");
    ASSERT_EQ(Synth(source / "sounds.json", folder.Path()), 0);
    ASSERT_EQ(Synth(source / "music.json", folder / "music"), 0);
    auto files = [](const std::filesystem::path& root) {
        std::map<std::string, std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                found[entry.path().lexically_relative(root).generic_string()] = entry.path();
        return found;
    };
    const auto made = files(folder.Path() / "");
    auto shipped = files(std::string(GRAVLEN_ASSETS_DIR) + "/sounds");
    for (const auto& [name, file] : made) {
        SCOPED_TRACE(name);
        // Stops before the lookup below, where operator[] would insert an empty path for a missing
        // name.
        ASSERT_TRUE(shipped.contains(name)) << "not shipped";
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(Contents(file) == Contents(shipped[name]))
            << "differs from assets/sounds: run tools/synth again";
        // Matched names are removed, so what remains after the loop is shipped without a source.
        shipped.erase(name);
    }
    for (const auto& [name, file] : shipped)
        ADD_FAILURE() << name << " is shipped but no description makes it";
}

}  // namespace
