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
#include <string>
#include <vector>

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

Note ReadNote(const nlohmann::json& j) {
    Note n;
    n.Wave = j.value("Wave", n.Wave);
    n.Start = j.value("Start", n.Start);
    n.Length = j.value("Length", n.Length);
    n.From = j.value("From", n.From);
    n.To = j.value("To", n.From);
    n.Volume = j.value("Volume", n.Volume);
    n.Attack = j.value("Attack", n.Attack);
    n.Release = j.value("Release", n.Release);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth <sounds.json> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& sound : doc.at("Sounds")) {
            const std::string name = sound.at("Name");
            const int rate = sound.value("Rate", 22050);
            const int bits = sound.value("Bits", 16);
            std::vector<Note> notes;
            double end = 0.0;
            for (const auto& j : sound.at("Notes")) {
                notes.push_back(ReadNote(j));
                end = std::max(end, notes.back().Start + notes.back().Length);
            }
            const std::string path = std::string(argv[2]) + "/" + name + ".wav";
            if (!WriteWav(path, Render(notes, rate, sound.value("Length", end)), rate, bits)) {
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
