#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: interleaved signed 16-bit samples.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file of PCM 8, 16, 24 or 32-bit integers or 32-bit floats, mono or
    // stereo. Throws std::runtime_error naming the clip when the data is not such a file.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name,
                                              std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<std::int16_t> _samples;
};

}  // namespace Engine
