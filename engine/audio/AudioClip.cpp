/*
 * Makes audio clips of two kinds. FromWav decodes a WAVE file already in memory into 16-bit
 * samples that the clip holds whole. FromVorbisFile keeps only the format, length and path, and
 * OpenStream later opens a decoder on that file. FromWav checks the header and format fields
 * before it converts a sample, and its errors name the clip.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

// Builds the value byte by byte, lowest first, so the host's byte order doesn't matter: 44 AC 00
// 00 in hex gives 44100. The caller must make sure four bytes exist at this place.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Brings each format to 16 bits. Integer samples of 24 and 32 bits keep their top two bytes. 8-bit
// samples are unsigned around 128, so 128 becomes 0, 255 becomes 32512 and 0 becomes -32768.
std::int16_t ToInt16(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        // Clamped before the cast, because converting a float outside the target's range is
        // undefined. The results run from -32767 to 32767.
        if (!(value >= -1.0f))
            value = -1.0f;  // also catches NaN
        if (value > 1.0f)
            value = 1.0f;
        return static_cast<std::int16_t>(value * 32767.0f);
    }
    switch (bits) {
        case 8:
            return static_cast<std::int16_t>((p[0] - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(p[0] | p[1] << 8);
        case 24:
            return static_cast<std::int16_t>(p[1] | p[2] << 8);
        default:
            return static_cast<std::int16_t>(p[2] | p[3] << 8);
    }
}

}  // namespace

// The channel count must not be 0, since it divides here: 6 stereo samples make 3 frames. The
// division reads the members, as the samples parameter has been moved from, so _samples and
// _channels must be declared before _frameCount.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _samples(std::move(samples)),
      _frameCount(_samples.size() / static_cast<std::size_t>(_channels)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount,
                     std::filesystem::path file)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frameCount(frameCount),
      _file(std::move(file)) {}

std::shared_ptr<AudioClip> AudioClip::FromVorbisFile(const std::string& name,
                                                     const std::filesystem::path& file) {
    // Opened only to read the rate, channels and length; it is gone when the function returns.
    const VorbisStream stream(name, file);
    return std::make_shared<AudioClip>(name, stream.SampleRate(), stream.Channels(),
                                       stream.FrameCount(), file);
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    if (!IsStreamed())
        throw std::runtime_error("audio clip \"" + _name + "\": not a streamed clip");
    return std::make_unique<VorbisStream>(_name, _file);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name,
                                              std::span<const std::uint8_t> bytes) {
    auto fail = [&](const char* why) {
        return std::runtime_error("audio clip \"" + name + "\": " + why);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a WAVE file");

    int format = 0, channels = 0, sampleRate = 0, bits = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot wrap round. The loop condition keeps
        // body within the buffer, so the right side never goes below zero.
        if (size > bytes.size() - body)
            throw fail("chunk runs past the end");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (size < 16)
                throw fail("short format chunk");
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            // 0xFFFE marks the extensible form, where the real format code is the two bytes at
            // offset 24, so the chunk needs at least 26.
            if (format == 0xFFFE && size >= 26)
                format = ReadU16(bytes, body + 24);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (format == 0 || !haveData)
        throw fail("missing format or data chunk");
    const bool isFloat = format == 3;
    if (!(format == 1 || (isFloat && bits == 32)))
        throw fail("unsupported sample format");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw fail("unsupported sample size");
    if (channels < 1 || channels > 2)
        throw fail("only mono and stereo are supported");
    // A rate too big for int turned negative in the cast above and is refused here along with 0.
    if (sampleRate <= 0)
        throw fail("bad sample rate");

    const std::size_t step = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames, dropping a cut-off tail: 10 bytes of 16-bit stereo hold 5
    // samples, and 5 / 2 * 2 keeps 4. The checks above rule out a zero divisor.
    const std::size_t count = data.size() / step / static_cast<std::size_t>(channels) *
                              static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = ToInt16(data.data() + i * step, bits, isFloat);
    return std::make_shared<AudioClip>(name, sampleRate, channels, std::move(samples));
}

}  // namespace Engine
