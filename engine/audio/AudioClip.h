#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace Engine {

// A sound: interleaved signed 16-bit samples, either decoded whole in memory (short effects)
// or left in its compressed file and decoded as it plays (music).
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A streamed clip of frameCount frames in an Ogg Vorbis file.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount,
              std::filesystem::path file);

    // Reads a RIFF/WAVE file of PCM 8, 16, 24 or 32-bit integers or 32-bit floats, mono or
    // stereo. Throws std::runtime_error naming the clip when the data is not such a file.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name,
                                              std::span<const std::uint8_t> bytes);
    // A streamed clip of an Ogg Vorbis file: only its headers are read here. Throws
    // std::runtime_error naming the clip when the file is not mono or stereo Ogg Vorbis.
    static std::shared_ptr<AudioClip> FromVorbisFile(const std::string& name,
                                                     const std::filesystem::path& file);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    // Empty for a streamed clip.
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _frameCount; }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }

    bool IsStreamed() const { return !_file.empty(); }
    // A new decoder at the clip's first frame (streamed clips only). Throws
    // std::runtime_error when the file can no longer be read.
    std::unique_ptr<AudioStream> OpenStream() const;

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<std::int16_t> _samples;
    std::size_t _frameCount;
    std::filesystem::path _file;
};

}  // namespace Engine
