// Writes the game's sound effects and music from a JSON description.
//   synth <sounds.json> <output folder>
// Each sound is a list of notes; a note is a tone (sine, square, triangle, saw or noise) with a
// frequency glide, an attack/decay envelope, a start time and, in stereo ("Channels": 2), a
// place ("Pan") between the left (-1) and right (1) speaker. Every sound is 44.1 kHz 16-bit;
// effects are written as WAV files, music ("Format": "ogg") as Ogg Vorbis; a sound that loops
// ("Loop": true) rings on from its end into its start.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/JsonNumber.h"

namespace {

constexpr int Rate = 44100;
// Vorbis quality (-0.1..1): the encoder's usual 0.3, 40 to 100 kbit/s for our stereo tunes.
constexpr float OggQuality = 0.3f;

// Times are in seconds and frequencies in hertz. Attack and Release lie inside Length and do not
// extend it. These defaults are also what ReadNote falls back to for absent keys, except for To.
struct Note {
    std::string Wave = "sine";
    double Start = 0.0;
    double Length = 0.1;
    double From = 440.0;
    double To = 440.0;
    double Volume = 0.5;
    double Attack = 0.005;
    double Release = 0.05;
    double Pan = 0.0;
};

// phase counts cycles, not radians, and only its fraction matters: 3.25 is a quarter of the way
// through a wave. Results stay within -1..1. Noise ignores the phase and draws from the shared
// generator; a wave name not listed here sounds as a sine.
double Oscillator(const std::string& wave, double phase, std::minstd_rand& noise) {
    const double t = phase - std::floor(phase);
    if (wave == "square")
        return t < 0.5 ? 1.0 : -1.0;
    // Starts at the peak: t = 0 gives 1, t = 0.5 gives -1, and it climbs back towards 1.
    if (wave == "triangle")
        return 4.0 * std::abs(t - 0.5) - 1.0;
    if (wave == "saw")
        return 2.0 * t - 1.0;
    if (wave == "noise")
        return std::uniform_real_distribution<double>(-1.0, 1.0)(noise);
    return std::sin(2.0 * std::numbers::pi * t);
}

double Envelope(const Note& n, double t) {
    if (t < 0.0 || t > n.Length)
        return 0.0;
    double e = 1.0;
    if (n.Attack > 0.0 && t < n.Attack)
        e = t / n.Attack;
    // In a short note the two ramps overlap and the lower one wins, so the end still reaches zero.
    // For Length 0.02, Attack 0.005 and Release 0.05, t = 0.0025 gives 0.35 from the release, not
    // 0.5 from the attack.
    if (n.Release > 0.0 && t > n.Length - n.Release)
        e = std::min(e, (n.Length - t) / n.Release);
    return e;
}

// Interleaved frames of channels samples. A centred note sounds at full volume on both sides;
// one panned to a side keeps that side's volume and fades on the other. In a loop, what rings
// past the end sounds again from the start, so the loop has no seam.
std::vector<double> Render(const std::vector<Note>& notes, int channels, double length, bool loop) {
    const auto frames = static_cast<std::size_t>(length * Rate);
    const auto width = static_cast<std::size_t>(channels);
    std::vector<double> mix(frames * width, 0.0);
    // The fixed seed makes the same notes render to the same samples on each run. All notes of a
    // sound draw from this one generator, so adding a noise note changes the noise of those after
    // it.
    std::minstd_rand noise(7);
    for (const Note& n : notes) {
        // Pan 0.5 gives 0.5 on the left and 1 on the right. There are two gains, so channels must
        // not exceed 2; mono leaves them unused.
        const double gains[2] = {std::min(1.0, 1.0 - n.Pan), std::min(1.0, 1.0 + n.Pan)};
        double phase = 0.0;
        const auto first = static_cast<std::size_t>(n.Start * Rate);
        const auto count = static_cast<std::size_t>(n.Length * Rate);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t frame = first + i;
            // In a 2 s loop of 88200 frames, a note at 1.9 s lasting 0.3 s has its last 0.2 s
            // added from frame 0 on; the modulo also handles notes longer than the whole loop.
            // Without a loop the tail is cut. The test for zero frames keeps the modulo from
            // dividing by zero.
            if (frame >= frames) {
                if (!loop || frames == 0)
                    break;
                frame %= frames;
            }
            const double t = static_cast<double>(i) / Rate;
            // t runs from the note's own start. Length is above zero here, because a zero length
            // gives a count of 0 and the loop is not entered.
            const double f = n.From + (n.To - n.From) * (t / n.Length);
            // The phase is summed step by step because the frequency moves. A glide from 100 to
            // 200 Hz over one second makes about 150 cycles, while f * t would reach 200 and sweep
            // too fast.
            phase += f / Rate;
            const double v = n.Volume * Envelope(n, t) * Oscillator(n.Wave, phase, noise);
            if (channels == 1) {
                // Notes add up without a limit here, so the mix may leave -1..1; it is clamped
                // only when written.
                mix[frame] += v;
                continue;
            }
            for (std::size_t c = 0; c < width; ++c)
                mix[frame * width + c] += v * gains[c];
        }
    }
    return mix;
}

// Scaling by 32767 on both sides keeps 1.0 inside 16 bits: 1.0 gives 32767, -1.0 gives -32767 and
// 0.5 gives 16384. Without the clamp a loud mix would wrap round to the opposite sign.
std::int16_t ToSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is written as 34
// 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// The low half goes first as well, so 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<double>& mix, int channels) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto frameBytes = static_cast<std::uint32_t>(channels * 2);
    // mix holds the samples of all channels, so two bytes for each is the whole data size; one
    // second of mono is 88200.
    const auto bytes = static_cast<std::uint32_t>(mix.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // count along with the data.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // The length of the format block that follows, up to the bits per sample.
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(Rate));
    // Bytes per second, then bytes per frame: stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(Rate) * frameBytes);
    Put16(out, static_cast<std::uint16_t>(frameBytes));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (double s : mix)
        Put16(out, static_cast<std::uint16_t>(ToSample(s)));
    return static_cast<bool>(out);
}

// The Vorbis encoder's state, cleared in the reverse order of its making.
class VorbisEncoder {
public:
    explicit VorbisEncoder(int channels) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, channels, Rate, OggQuality) != 0) {
            // A constructor that throws gets no destructor call, so the one part already set up is
            // cleared by hand.
            vorbis_info_clear(&_info);
            throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) +
                                     " channels");
        }
        vorbis_comment_init(&_comment);
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_ogg, 1);  // a fixed serial number, so the same sound gives the same file
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&_ogg);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    // The library's structs hold pointers to one another, such as _dsp to _info, so a copy would
    // point into the original and clear its memory twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Call once, before the first Encode: a decoder needs these three packets, in this order,
    // ahead of any audio.
    void Headers(std::ofstream& out) {
        ogg_packet id, comment, codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &id, &comment, &codebooks);
        ogg_stream_packetin(&_ogg, &id);
        ogg_stream_packetin(&_ogg, &comment);
        ogg_stream_packetin(&_ogg, &codebooks);
        // The audio starts on a page of its own.
        ogg_page page;
        // flush also hands out a page that is not full, which pageout would hold back for the
        // first audio packets to share.
        while (ogg_stream_flush(&_ogg, &page) != 0)
            WritePage(out, page);
    }

    // Interleaved frames in -1..1; none ends the stream.
    void Encode(std::ofstream& out, const double* frames, std::size_t count, int channels) {
        if (count > 0) {
            // The library owns this buffer and wants one plane per channel, so the interleaved
            // frames are pulled apart. Sample i of channel c comes from frames[i * channels + c].
            float** planes = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    planes[c][i] = static_cast<float>(
                        std::clamp(frames[i * static_cast<std::size_t>(channels) +
                                          static_cast<std::size_t>(c)],
                                   -1.0, 1.0));
        }
        // Tells the encoder how many frames were filled in. Zero marks the end of the stream, so
        // the empty call must come once and last.
        vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
        ogg_packet packet;
        ogg_page page;
        // The encoder gathers input until it has a full block, so one call may give no block or
        // several; what is left over waits for the next call.
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            // Packets are fetched from the bitrate stage, which is why vorbis_analysis above gets
            // no packet to fill.
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) == 1) {
                ogg_stream_packetin(&_ogg, &packet);
                while (ogg_stream_pageout(&_ogg, &page) != 0)
                    WritePage(out, page);
            }
        }
        // Nothing more will come to fill a page, so whatever is left goes out as it is.
        if (count == 0)
            while (ogg_stream_flush(&_ogg, &page) != 0)
                WritePage(out, page);
    }

private:
    // A page points into the stream's own memory and holds good only until the next call on that
    // stream, so it is written at once, header before body.
    static void WritePage(std::ofstream& out, const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info _info;
    vorbis_comment _comment;
    vorbis_dsp_state _dsp;
    vorbis_block _block;
    ogg_stream_state _ogg;
};

bool WriteOgg(const std::string& path, const std::vector<double>& mix, int channels) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    VorbisEncoder encoder(channels);
    encoder.Headers(out);
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = mix.size() / width;
    constexpr std::size_t Piece = 4096;
    // The mix goes in by pieces to keep the encoder's buffer small: 10000 frames go as 4096, 4096
    // and 1808. at counts frames, hence the factor width into the interleaved data.
    for (std::size_t at = 0; at < frames; at += Piece)
        encoder.Encode(out, mix.data() + at * width, std::min(Piece, frames - at), channels);
    // Ends the stream. It is also the only call for an empty mix, whose file then has headers but
    // no sound.
    encoder.Encode(out, nullptr, 0, channels);
    return static_cast<bool>(out);
}

// Reads one sounds file; every error names the file and the JSON path.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Gives messages such as "sounds.json: /Sounds/0/Name: expected a file name"; an empty path,
    // meaning the whole document, shows as "/".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw std::runtime_error(_file + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    // A number in low..high, or fallback when absent.
    template <class T>
    T Number(const nlohmann::json& object, const char* key, const std::string& path, T fallback,
             double low, double high) const {
        // The fallback is returned as given, without the range check below.
        if (!object.contains(key))
            return fallback;
        const std::string at = path + "/" + key;
        T value{};
        try {
            value = Platform::CheckedNumber<T>(object[key]);
        } catch (const Platform::NumberError& error) {
            Fail(at, error.what());
        }
        // Written as a negation so that a NaN, for which both comparisons are false, is refused as
        // well.
        if (!(value >= low && value <= high))
            Fail(at,
                 "must lie in " + nlohmann::json(low).dump() + ".." + nlohmann::json(high).dump());
        return value;
    }

    // An absent key takes the fallback, but a key of the wrong type is an error and is not passed
    // over.
    std::string Text(const nlohmann::json& object, const char* key, const std::string& path,
                     const std::string& fallback) const {
        if (!object.contains(key))
            return fallback;
        if (!object[key].is_string())
            Fail(path + "/" + key, "expected a string");
        return object[key].get<std::string>();
    }

    bool Flag(const nlohmann::json& object, const char* key, const std::string& path) const {
        if (!object.contains(key))
            return false;
        if (!object[key].is_boolean())
            Fail(path + "/" + key, "expected true or false");
        return object[key].get<bool>();
    }

    // Unlike the other readers this one has no fallback: the key must be there. The result refers
    // into object, so the document has to outlive it.
    const nlohmann::json& List(const nlohmann::json& object, const char* key,
                               const std::string& path) const {
        if (!object.is_object() || !object.contains(key) || !object[key].is_array())
            Fail(path + "/" + key, "expected a list");
        return object[key];
    }

    Note ReadNote(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_object())
            Fail(path, "expected an object");
        Note n;
        n.Wave = Text(j, "Wave", path, n.Wave);
        n.Start = Number(j, "Start", path, n.Start, 0.0, MaxSeconds);
        n.Length = Number(j, "Length", path, n.Length, 0.0, MaxSeconds);
        n.From = Number(j, "From", path, n.From, 0.0, 1e6);
        // Falls back to the From just read, not to the default 440, so a note with only From 880
        // holds its pitch. From must therefore be read first.
        n.To = Number(j, "To", path, n.From, 0.0, 1e6);
        n.Volume = Number(j, "Volume", path, n.Volume, 0.0, 1.0);
        n.Attack = Number(j, "Attack", path, n.Attack, 0.0, MaxSeconds);
        n.Release = Number(j, "Release", path, n.Release, 0.0, MaxSeconds);
        n.Pan = Number(j, "Pan", path, n.Pan, -1.0, 1.0);
        return n;
    }

    // Sample counts come from these, so they stay far inside what a size_t holds.
    static constexpr double MaxSeconds = 600.0;

private:
    std::string _file;
};

}  // namespace

// Returns 2 for wrong usage and 1 for any failure. Sounds are written one after another, so those
// before a failing one stay on disk. The output folder must already exist, as opening a file does
// not create it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth <sounds.json> <output folder>\n";
        return 2;
    }
    try {
        const Reader reader(argv[1]);
        std::ifstream in(argv[1]);
        if (!in)
            reader.Fail("", "cannot be read");
        // With exceptions off, a parse error comes back as a discarded value, so it can be
        // reported through Fail with the file's name.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded())
            reader.Fail("", "malformed JSON");
        const auto& sounds = reader.List(doc, "Sounds", "");
        for (std::size_t s = 0; s < sounds.size(); ++s) {
            const std::string at = "/Sounds/" + std::to_string(s);
            const auto& sound = sounds[s];
            const std::string name = reader.Text(sound, "Name", at, "");
            // A slash would lead into another folder. An entry that is not an object ends here
            // too: no key is found in it, so the name comes back empty.
            if (name.empty() || name.find('/') != std::string::npos)
                reader.Fail(at + "/Name", "expected a file name");
            const int channels = reader.Number(sound, "Channels", at, 1, 1, 2);
            const std::string format = reader.Text(sound, "Format", at, "wav");
            if (format != "wav" && format != "ogg")
                reader.Fail(at + "/Format", "must be \"wav\" or \"ogg\"");
            std::vector<Note> notes;
            double end = 0.0;
            const auto& list = reader.List(sound, "Notes", at);
            for (std::size_t i = 0; i < list.size(); ++i) {
                notes.push_back(reader.ReadNote(list[i], at + "/Notes/" + std::to_string(i)));
                // The latest end of any note, not that of the last in the list: notes of 0 to 0.5
                // s and 0.4 to 0.7 s give 0.7.
                end = std::max(end, notes.back().Start + notes.back().Length);
            }
            // Without a Length the sound lasts until its last note ends. A shorter one makes
            // Render cut the notes or, in a loop, wrap them to the start; a longer one adds
            // silence.
            const double length = reader.Number(sound, "Length", at, end, 0.0, Reader::MaxSeconds);
            const std::string path = std::string(argv[2]) + "/" + name + "." + format;
            const bool loop = reader.Flag(sound, "Loop", at);
            const std::vector<double> mix = Render(notes, channels, length, loop);
            if (!(format == "ogg" ? WriteOgg(path, mix, channels)
                                  : WriteWav(path, mix, channels))) {
                std::cerr << "cannot write " << path << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
