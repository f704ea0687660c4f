/*
 * Decodes Ogg Vorbis through vorbisfile into interleaved 16-bit samples. Fill repeats Read until
 * its span is full, and calls Rewind between passes when looping. The VorbisStream constructor
 * opens the file and records its rate, channels and length, and Read relies on that channel count
 * to keep to whole frames.
 */
#include "engine/audio/AudioStream.h"

#include <bit>
#include <stdexcept>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Engine {

// A looping sound of 10 samples fills a span of 25 as 10, 10 and 5, rewinding twice. Each
// successful read clears the rewound flag, so only two empty reads in a row end a loop.
std::size_t AudioStream::Fill(std::span<std::int16_t> out, bool loop) {
    std::size_t written = 0;
    bool rewound = false;  // a sound with no frames at all ends instead of looping for ever
    while (written < out.size()) {
        const std::size_t got = Read(out.subspan(written));
        if (got > 0) {
            written += got;
            rewound = false;
            continue;
        }
        if (!loop || rewound)
            break;
        Rewind();
        rewound = true;
    }
    return written;
}

// Open is set only after ov_fopen succeeds, so ov_clear also runs when the constructor throws
// later on, but not for a failed open.
struct VorbisStream::File {
    OggVorbis_File Vorbis{};
    bool Open = false;
    ~File() {
        if (Open)
            ov_clear(&Vorbis);
    }
};

VorbisStream::VorbisStream(const std::string& name, const std::filesystem::path& file)
    : _file(std::make_unique<File>()) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error("audio clip \"" + name + "\": " + why);
    };
    const int opened = ov_fopen(file.c_str(), &_file->Vorbis);
    if (opened == OV_ENOTVORBIS || opened == OV_EBADHEADER || opened == OV_EVERSION)
        throw fail("not an Ogg Vorbis file");
    if (opened != 0)
        throw fail("cannot read " + file.string());
    _file->Open = true;
    const vorbis_info* info = ov_info(&_file->Vorbis, -1);
    const ogg_int64_t frames = ov_pcm_total(&_file->Vorbis, -1);
    if (!info || frames < 0)
        throw fail("unreadable stream");
    if (info->channels < 1 || info->channels > 2)
        throw fail("only mono and stereo are supported");
    _sampleRate = static_cast<int>(info->rate);
    _channels = info->channels;
    _frameCount = static_cast<std::size_t>(frames);
}

VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::Read(std::span<std::int16_t> out) {
    const std::size_t frameSamples = static_cast<std::size_t>(_channels);
    // Rounds down to whole frames: a stereo request for 7 samples decodes at most 6.
    const std::size_t wanted = out.size() / frameSamples * frameSamples;
    std::size_t written = 0;
    while (written < wanted) {
        int section = 0;
        // ov_read counts in bytes and may return fewer than asked, hence the loop. The arguments 2
        // and 1 select 16-bit signed samples.
        const long bytes = ov_read(&_file->Vorbis, reinterpret_cast<char*>(out.data() + written),
                                   static_cast<int>((wanted - written) * sizeof(std::int16_t)),
                                   std::endian::native == std::endian::big ? 1 : 0, 2, 1, &section);
        if (bytes == OV_HOLE)
            continue;  // a gap in the data: decoding goes on after it
        if (bytes <= 0)
            break;  // the end, or data that cannot be decoded
        written += static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }
    return written;
}

void VorbisStream::Rewind() {
    ov_pcm_seek(&_file->Vorbis, 0);
}

}  // namespace Engine
