// Writes the game's sound effects and music as WAV files from a JSON description.
//   synth <sounds.json> <output folder>
// Each sound is a list of notes; a note is a tone (sine, square, triangle, saw or noise) with a
// frequency glide, an attack/decay envelope and a start time. Output is mono PCM.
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

struct Note {
    std::string Wave = "sine";
    double Start = 0.0;
    double Length = 0.1;
    double From = 440.0;
    double To = 440.0;
    double Volume = 0.5;
    double Attack = 0.005;
    double Release = 0.05;
};

double Oscillator(const std::string& wave, double phase, std::minstd_rand& noise) {
    const double t = phase - std::floor(phase);
    if (wave == "square")
        return t < 0.5 ? 1.0 : -1.0;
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
    if (n.Release > 0.0 && t > n.Length - n.Release)
        e = std::min(e, (n.Length - t) / n.Release);
    return e;
}

std::vector<double> Render(const std::vector<Note>& notes, int rate, double length) {
    std::vector<double> mix(static_cast<std::size_t>(length * rate), 0.0);
    std::minstd_rand noise(7);
    for (const Note& n : notes) {
        double phase = 0.0;
        const auto first = static_cast<std::size_t>(n.Start * rate);
        const auto count = static_cast<std::size_t>(n.Length * rate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = n.From + (n.To - n.From) * (t / n.Length);
            phase += f / rate;
            mix[first + i] += n.Volume * Envelope(n, t) * Oscillator(n.Wave, phase, noise);
        }
    }
    return mix;
}

void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<double>& mix, int rate, int bits) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(mix.size() * (bits / 8));
    out.write("RIFF", 4);
    Put32(out, 36 + bytes + (bytes & 1));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * bits / 8));
    Put16(out, static_cast<std::uint16_t>(bits / 8));
    Put16(out, static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    Put32(out, bytes);
    for (double s : mix) {
        const double c = std::clamp(s, -1.0, 1.0);
        if (bits == 8)
            out.put(static_cast<char>(static_cast<std::uint8_t>(std::lround(c * 127.0) + 128)));
        else
            Put16(out,
                  static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
    if (bytes & 1)
        out.put(0);
    return static_cast<bool>(out);
}

// Reads one sounds file; every error names the file and the JSON path.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw std::runtime_error(_file + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    // A number in low..high, or fallback when absent.
    template <class T>
    T Number(const nlohmann::json& object, const char* key, const std::string& path, T fallback,
             double low, double high) const {
        if (!object.contains(key))
            return fallback;
        const std::string at = path + "/" + key;
        T value{};
        try {
            value = Platform::CheckedNumber<T>(object[key]);
        } catch (const Platform::NumberError& error) {
            Fail(at, error.what());
        }
        if (!(value >= low && value <= high))
            Fail(at,
                 "must lie in " + nlohmann::json(low).dump() + ".." + nlohmann::json(high).dump());
        return value;
    }

    std::string Text(const nlohmann::json& object, const char* key, const std::string& path,
                     const std::string& fallback) const {
        if (!object.contains(key))
            return fallback;
        if (!object[key].is_string())
            Fail(path + "/" + key, "expected a string");
        return object[key].get<std::string>();
    }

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
        n.To = Number(j, "To", path, n.From, 0.0, 1e6);
        n.Volume = Number(j, "Volume", path, n.Volume, 0.0, 1.0);
        n.Attack = Number(j, "Attack", path, n.Attack, 0.0, MaxSeconds);
        n.Release = Number(j, "Release", path, n.Release, 0.0, MaxSeconds);
        return n;
    }

    // Sample counts come from these, so they stay far inside what a size_t holds.
    static constexpr double MaxSeconds = 600.0;

private:
    std::string _file;
};

}  // namespace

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
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded())
            reader.Fail("", "malformed JSON");
        const auto& sounds = reader.List(doc, "Sounds", "");
        for (std::size_t s = 0; s < sounds.size(); ++s) {
            const std::string at = "/Sounds/" + std::to_string(s);
            const auto& sound = sounds[s];
            const std::string name = reader.Text(sound, "Name", at, "");
            if (name.empty() || name.find('/') != std::string::npos)
                reader.Fail(at + "/Name", "expected a file name");
            const int rate = reader.Number(sound, "Rate", at, 22050, 1000, 192000);
            const int bits = reader.Number(sound, "Bits", at, 16, 8, 16);
            if (bits != 8 && bits != 16)
                reader.Fail(at + "/Bits", "must be 8 or 16");
            std::vector<Note> notes;
            double end = 0.0;
            const auto& list = reader.List(sound, "Notes", at);
            for (std::size_t i = 0; i < list.size(); ++i) {
                notes.push_back(reader.ReadNote(list[i], at + "/Notes/" + std::to_string(i)));
                end = std::max(end, notes.back().Start + notes.back().Length);
            }
            const double length = reader.Number(sound, "Length", at, end, 0.0, Reader::MaxSeconds);
            const std::string path = std::string(argv[2]) + "/" + name + ".wav";
            if (!WriteWav(path, Render(notes, rate, length), rate, bits)) {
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
