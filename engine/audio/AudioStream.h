#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace Engine {

// Sound decoded a piece at a time while it plays: interleaved signed 16-bit samples.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Decodes up to out.size() samples (whole frames) into out; returns how many it wrote, 0 at
    // the end.
    virtual std::size_t Read(std::span<std::int16_t> out) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;

    // Fills out as far as the sound goes; a looping fill starts over at the end, so a loop runs
    // on without a gap. Returns the samples written: all of out unless the sound ended.
    std::size_t Fill(std::span<std::int16_t> out, bool loop);
};

// An Ogg Vorbis file, read from disk as it is decoded.
class VorbisStream final : public AudioStream {
public:
    // Throws std::runtime_error naming the clip when the file cannot be opened or is not mono
    // or stereo Ogg Vorbis.
    VorbisStream(const std::string& name, const std::filesystem::path& file);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    std::size_t FrameCount() const { return _frameCount; }

    std::size_t Read(std::span<std::int16_t> out) override;
    void Rewind() override;

private:
    struct File;
    // The decoder's state points into itself, so it stays where it was made.
    std::unique_ptr<File> _file;
    int _sampleRate = 0;
    int _channels = 0;
    std::size_t _frameCount = 0;
};

}  // namespace Engine
