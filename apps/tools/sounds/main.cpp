// tulvermink-sounds: writes the twelve clips of assets/settings/AudioSettings.json into
// assets/sounds/ (mono, 22050 Hz, 16-bit PCM, peaks at -6 dBFS, 5 ms fades on the effects).
// Every sample comes from this file and a fixed seed, so a run writes the same bytes each time.
//
//   tulvermink-sounds [--root DIR] [--check]
//
// --root names the source tree (default: the one this was built from); --check writes nothing
// and fails when a committed file differs from what would be written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds short clips as vectors of doubles and turns each into the bytes of a WAV file. Generators
// such as Sweep and NoiseBurst make raw samples at any level, shaping helpers multiply envelopes
// onto them, and Effect levels and fades the result; the music loop levels itself. AllClips
// gathers the named clips in a fixed order, which matters because two of them draw from one Noise.
// main then encodes each clip with Wav and either writes it or compares it with the file on disk.
constexpr int kRate = 22050;
constexpr double kPeak = 0.5;  // -6 dBFS
constexpr double kFadeSeconds = 0.005;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small generator of our own, so the noise does not depend on a library's distributions.
struct Noise {
    // The three shift steps turn only zero into zero, so with a nonzero seed the state never gets
    // stuck and stays in 1 to 2^32 - 1.
    std::uint32_t state = 0x2545F491u;
    double Next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

using Samples = std::vector<double>;

// Rounds to the nearest sample, so 0.005 s (110.25 samples) gives a 110-sample fade.
int Count(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Rises to 1 at a quarter cycle, falls through 0 at a half to -1 at three quarters, then climbs
// back. A phase of 1.125 wraps to 0.125 and gives 0.5.
double Triangle(double phase) {  // phase in cycles; 0 at whole cycles
    const double p = phase - std::floor(phase);
    if (p < 0.25) return 4.0 * p;
    if (p < 0.75) return 2.0 - 4.0 * p;
    return 4.0 * p - 4.0;
}

// A sweep from f0 to f1 over the clip, with the phase integrated so it has no jumps.
Samples Sweep(double seconds, double f0, double f1, const std::function<double(double)>& wave) {
    Samples out(static_cast<std::size_t>(Count(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        out[i] = wave(phase);
        // Advances by the current frequency in cycles per sample, after the sample is taken, so
        // each clip starts at phase 0. Halfway from 440 to 1320 Hz the step is 880 / 22050, about
        // 0.04 cycles. t stays below 1, so f1 itself is approached but not reached.
        phase += (f0 + (f1 - f0) * t) / kRate;
    }
    return out;
}

double Sine(double phase) { return std::sin(kTwoPi * phase); }

// Ramps both ends in one pass and sets the first and last samples to exactly 0. The i < n test
// keeps the indices inside clips shorter than a fade.
void FadeEdges(Samples& s) {
    const int fade = Count(kFadeSeconds);
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < fade && i < n; ++i) {
        const double g = static_cast<double>(i) / fade;
        s[static_cast<std::size_t>(i)] *= g;
        s[static_cast<std::size_t>(n - 1 - i)] *= g;
    }
}

void Normalize(Samples& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // A silent or empty clip has no peak to divide by and is left as it is.
    if (peak > 0.0)
        for (double& v : s) v *= kPeak / peak;
}

std::string Wav(const Samples& s) {
    std::string out;
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(2 * s.size());
    out += "RIFF";
    // The size field counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus the samples.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // with the sample width or channel count.
    put32(kRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (double v : s) {
        // Clamping first keeps the rounded value within 16 bits, so the cast cannot wrap a loud
        // sample to the opposite sign.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

// Fading after levelling only lowers samples, so none ends up above kPeak.
Samples Effect(Samples s) {
    Normalize(s);
    FadeEdges(s);
    return s;
}

// Four chords of eight notes, each note a whole number of cycles long (its frequency a multiple
// of 4 Hz over a quarter second), so the loop joins without a click.
Samples MusicLoop() {
    const double chords[4][4] = {{260, 328, 392, 524}, {220, 260, 328, 440}, {176, 220, 260, 348}, {196, 248, 292, 392}};
    const int total = Count(8.0);
    Samples out(static_cast<std::size_t>(total));
    const int notes = 32;
    for (int n = 0; n < notes; ++n) {
        // Bounds come from the running total because a note is 5512.5 samples long: notes start at
        // 0, 5512, 11025, and rounding never adds up. The end of one note is the start of the
        // next, leaving no gaps.
        const int begin = total * n / notes;
        const int end = total * (n + 1) / notes;
        // Walks each chord up and back down: steps 0 to 7 pick tones 0, 1, 2, 3, 3, 2, 1, 0.
        const double f = chords[n / 8][(n % 8) < 4 ? n % 4 : 7 - n % 8];
        const int fade = Count(kFadeSeconds);
        for (int i = begin; i < end; ++i) {
            const int k = i - begin;
            double gain = 1.0;
            if (k < fade) gain = static_cast<double>(k) / fade;
            if (end - 1 - i < fade) gain = std::min(gain, static_cast<double>(end - 1 - i) / fade);
            out[static_cast<std::size_t>(i)] = gain * Triangle(f * k / kRate);
        }
    }
    Normalize(out);
    return out;
}

Samples Tone(double seconds, double f) { return Sweep(seconds, f, f, Sine); }

Samples Coin() {
    Samples a = Tone(0.04, 1319.0);
    Samples b = Tone(0.08, 1760.0);
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Samples Arpeggio(double seconds, std::initializer_list<double> notes) {
    Samples out;
    const double each = seconds / static_cast<double>(notes.size());
    for (double f : notes) {
        Samples n = Tone(each, f);
        // The decay restarts with each note, so each one sounds struck. Over the 0.0875 s notes of
        // buy.wav it falls to about 0.70.
        for (std::size_t i = 0; i < n.size(); ++i) n[i] *= std::exp(-4.0 * static_cast<double>(i) / kRate);
        out.insert(out.end(), n.begin(), n.end());
    }
    return out;
}

// The half-sine envelope starts at 0 and dies away at the end. The output level depends on the
// branch taken, so callers rely on Effect to even it out. The noise is taken by reference and
// moves on by one draw per sample.
Samples NoiseBurst(double seconds, Noise& noise, bool high) {
    Samples out(static_cast<std::size_t>(Count(seconds)));
    double last = 0.0;
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double v = noise.Next();
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        const double env = std::sin(std::numbers::pi * t);
        if (high) {
            out[i] = (v - last) * env;  // differencing keeps the hiss
        } else {
            low += 0.08 * (v - low);  // one-pole low-pass keeps the thud
            out[i] = low * env;
        }
        last = v;
    }
    return out;
}

Samples Decayed(Samples s, double rate) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::exp(-rate * static_cast<double>(i) / kRate);
    return s;
}

Samples Square(double seconds, double f) {
    return Sweep(seconds, f, f, [](double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; });
}

// The gain swings between 0.30 and 1.0, starting at 0.65; it never reaches zero, so the tone
// pulses without dropping out.
Samples Tremolo(Samples s, double rate) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.65 + 0.35 * std::sin(kTwoPi * rate * static_cast<double>(i) / kRate);
    return s;
}

struct Clip {
    const char* file;
    Samples samples;
};

std::vector<Clip> AllClips() {
    // Shared by the swish and the crouch, in that order. Swapping them, or changing the swish's
    // length, changes the crouch's bytes too.
    Noise noise;
    std::vector<Clip> clips;
    clips.push_back({"music_loop.wav", MusicLoop()});
    clips.push_back({"volume_test.wav", Effect(Tone(0.25, 880.0))});
    clips.push_back({"coin.wav", Effect(Coin())});
    clips.push_back({"powerup_collect.wav", Effect(Sweep(0.3, 440.0, 1320.0, Sine))});
    clips.push_back({"powerup_use.wav", Effect(Tremolo(Sweep(0.4, 330.0, 990.0, Triangle), 14.0))});
    clips.push_back({"buy.wav", Effect(Arpeggio(0.35, {523.25, 659.25, 783.99, 1046.5}))});
    clips.push_back({"action_swish.wav", Effect(NoiseBurst(0.08, noise, true))});
    clips.push_back({"action_crouch.wav", Effect(NoiseBurst(0.1, noise, false))});
    clips.push_back({"hit.wav", Effect(Decayed(Square(0.15, 150.0), 30.0))});
    clips.push_back({"dead.wav", Effect(Sweep(0.6, 440.0, 110.0, Triangle))});
    clips.push_back({"grounded.wav", Effect(Decayed(Tone(0.06, 90.0), 40.0))});
    clips.push_back({"powerup_end.wav", Effect(Sweep(0.3, 1320.0, 440.0, Sine))});
    return clips;
}

// A file that cannot be opened reads as an empty string. It then counts as stale, since Wav
// returns at least its 44-byte header.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = TULVERMINK_SOURCE_DIR;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tulvermink-sounds [--root DIR] [--check]\n");
            return 2;
        }
    }
    int stale = 0;
    for (const Clip& clip : AllClips()) {
        const std::string path = root + "/assets/sounds/" + clip.file;
        const std::string bytes = Wav(clip.samples);
        if (check) {
            // Checking goes on after a mismatch, so one run lists every stale file before the
            // status is decided.
            if (ReadFile(path) != bytes) {
                std::fprintf(stderr, "stale: %s\n", path.c_str());
                ++stale;
            }
            continue;
        }
        // Binary mode matters where text mode would expand newline bytes inside the samples. The
        // stream does not create folders, so assets/sounds must already exist under the root.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    }
    if (check && stale) return 1;
    return 0;
}
