// agenda-wavsynth FOLDER
// Writes the program's sounds into FOLDER: Level0.WAV ... Level5.WAV, played when
// an event of that level is listed, and Update.WAV, played when a new version is
// first started. They are synthesised here rather than kept as binaries: short
// chimes of bell-like notes, 16-bit PCM mono at 22050 Hz. A higher level rings
// more notes, higher and a little louder, so that the important days are heard.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Note {
    double start;    // seconds
    double freq;     // Hz
    double length;   // seconds, until the note has faded to silence
    double gain = 1; // relative to the other notes of the chime
};

struct Chime {
    const char *file;
    std::vector<Note> notes;
    double peak; // loudest sample as a fraction of full scale
};

// Equal-tempered pitches used by the chimes.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51;

// A struck bell: a few partials, the higher ones dying sooner, a soft attack and a
// raised-cosine release that brings the note exactly to zero at its end.
void addNote(std::vector<double> &mix, const Note &n)
{
    struct Partial {
        double ratio, amp, decay; // decay time constant in seconds
    };
    static const Partial partials[] = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {3.0, 0.12, 0.15}, {4.16, 0.05, 0.08}};
    const double attack = 0.008, release = 0.06;
    const auto first = static_cast<std::size_t>(std::lround(n.start * kRate));
    const auto count = static_cast<std::size_t>(std::lround(n.length * kRate));
    if (mix.size() < first + count + 1)
        mix.resize(first + count + 1, 0.0);
    for (std::size_t i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 1.0;
        if (t < attack)
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        const double left = n.length - t;
        if (left < release)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(left, 0.0) / release);
        double s = 0;
        for (const Partial &p : partials)
            s += p.amp * std::exp(-t / p.decay) * std::sin(2 * std::numbers::pi * n.freq * p.ratio * t);
        mix[first + i] += n.gain * env * s;
    }
}

void put16(std::string &out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool writeWav(const std::string &path, const std::vector<std::int16_t> &samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

std::vector<std::int16_t> render(const Chime &c)
{
    std::vector<double> mix;
    for (const Note &n : c.notes)
        addNote(mix, n);
    double maxAbs = 0;
    for (double s : mix)
        maxAbs = std::max(maxAbs, std::abs(s));
    const double scale = maxAbs > 0 ? c.peak * 32767.0 / maxAbs : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size() + kRate / 50);
    for (double s : mix)
        samples.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
    samples.insert(samples.end(), kRate / 50, 0); // a breath of silence for the player
    return samples;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: agenda-wavsynth FOLDER\n");
        return 2;
    }
    const std::vector<Chime> chimes = {
        {"Level0.WAV", {{0.00, E5, 0.70}}, 0.30},
        {"Level1.WAV", {{0.00, C5, 0.55}, {0.16, E5, 0.70}}, 0.36},
        {"Level2.WAV", {{0.00, E5, 0.55}, {0.15, G5, 0.75}}, 0.42},
        {"Level3.WAV", {{0.00, C5, 0.50}, {0.13, E5, 0.50}, {0.26, G5, 0.80}}, 0.48},
        {"Level4.WAV", {{0.00, E5, 0.45}, {0.12, G5, 0.45}, {0.24, C6, 0.85}}, 0.54},
        {"Level5.WAV",
         {{0.00, G5, 0.40}, {0.14, C6, 0.40}, {0.28, G5, 0.40}, {0.42, C6, 0.40}, {0.56, E6, 0.80, 0.8}},
         0.62},
        {"Update.WAV", {{0.00, C5, 0.60, 0.9}, {0.10, E5, 0.60, 0.9}, {0.20, G5, 0.60, 0.9}, {0.30, C6, 0.95}}, 0.45},
    };
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (const Chime &c : chimes) {
        const std::string path = folder + c.file;
        if (!writeWav(path, render(c))) {
            std::fprintf(stderr, "agenda-wavsynth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
