/*
 * Synthesises the game's sounds as sample buffers at 22,050 Hz and packs them as WAV files. Each
 * sound function fills a silent buffer sample by sample from sines, noise from a fixed-seed Lcg
 * and decaying envelopes. melody builds the two jingles. encodeWav then scales each buffer, ramps
 * its ends and writes the header and the 16-bit samples.
 */
#include "tools/gen_assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace br::gen {
namespace {

constexpr int kRate = 22050;

Samples silence(double seconds) { return Samples(size_t(seconds * kRate), 0.0); }

// One-pole low-pass, for taming noise.
struct LowPass {
    double a, y = 0;
    // Each call moves y the fraction a of the way toward the input. A cutoff of 5000 Hz gives an a
    // of about 0.76; 700 Hz gives about 0.18.
    explicit LowPass(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// A few notes, each a soft bell-like tone; the last one held.
Samples melody(const std::vector<double>& freqs, double step, double last, double bend,
               double brightness) {
    // Notes start step apart. Every note but the last rings for 1.6 steps, so it overlaps the next
    // one, and the buffer end cuts off anything longer.
    Samples s = silence(step * (freqs.size() - 1) + last);
    for (size_t n = 0; n < freqs.size(); ++n) {
        const bool final = n + 1 == freqs.size();
        const double len = final ? last : step * 1.6;
        const size_t start = size_t(n * step * kRate);
        double phase = 0;
        for (size_t i = 0; start + i < s.size() && i < size_t(len * kRate); ++i) {
            double t = double(i) / kRate;
            // The phase is accumulated rather than taken from f times t, so the bend and the
            // vibrato change pitch without jumps. A bend of -0.12 ends the last note at 2^-0.12,
            // about 0.92 of its starting frequency.
            double f = freqs[n] * (final ? std::pow(2.0, bend * t / len) : 1.0);
            if (final) f *= 1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 4);
            phase += 2 * kPi * f / kRate;
            // The note rises over 8 ms and then decays. The next line brings it to zero over its
            // last 40 ms, so overlapping notes end without a click.
            double env = std::min(1.0, t / 0.008) * std::exp(-t * (final ? 2.2 : 6.0));
            env *= std::min(1.0, (len - t) / 0.04);
            double tone = std::sin(phase) + brightness * std::sin(2 * phase) +
                          brightness * 0.5 * std::sin(3 * phase);
            s[start + i] += 0.5 * env * tone;
        }
    }
    return s;
}

}  // namespace

Bytes encodeWav(Samples s, double level, double fadeIn, double fadeOut) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const size_t in = size_t(fadeIn * kRate), out = size_t(fadeOut * kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        // A silent buffer, with peak 0, stays silent. With a fadeOut of 0.02 the last 441 samples
        // ramp down, and the very last one becomes 0.
        double g = peak > 0 ? level / peak : 0;
        if (i < in) g *= double(i) / in;
        if (i + out >= s.size()) g *= double(s.size() - 1 - i) / out;
        s[i] *= g;
    }
    Bytes b;
    const uint32_t dataSize = uint32_t(s.size() * 2);
    for (char c : std::string("RIFF")) b.push_back(c);
    put32(b, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    // Byte rate and block align for mono 16-bit audio: two bytes per sample.
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(c);
    put32(b, dataSize);
    for (double v : s) {
        long q = std::lround(v * 32767.0);
        // Samples are clamped to plus or minus 32767, then stored as two's-complement 16-bit
        // values.
        put16(b, uint16_t(int16_t(std::clamp(q, -32767L, 32767L))));
    }
    return b;
}

Samples shot() {
    Samples s = silence(0.12);
    Lcg rng{11u};
    LowPass lp(5000);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The fixed seed keeps the noise, and so the file, the same on every run. The click falls
        // to 1/e within about 2.5 ms.
        double click = lp(rng.unit() * 2 - 1) * std::exp(-t * 400);
        double body = std::sin(2 * kPi * 1250 * t) * std::exp(-t * 45) +
                      0.5 * std::sin(2 * kPi * 2480 * t) * std::exp(-t * 70) +
                      0.6 * std::sin(2 * kPi * 620 * t) * std::exp(-t * 35);
        s[i] = 0.9 * click + body;
    }
    return s;
}

Samples zuru() {
    Samples s = silence(0.3);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate, u = t / 0.3;
        // A slide up that falls back a little at the end, with a wobble.
        double f = 320 * std::pow(3.0, std::sin(u * kPi * 0.75)) * (1 + 0.03 * std::sin(2 * kPi * 18 * t));
        phase += 2 * kPi * f / kRate;
        // asin of sin folds the running phase into a triangle wave between -1 and 1.
        double tri = 2 / kPi * std::asin(std::sin(phase));
        double env = std::min(1.0, u * 12) * (1 - 0.5 * u);
        s[i] = env * (tri + 0.25 * std::sin(2 * phase));
    }
    return s;
}

Samples netThud() {
    Samples s = silence(0.2);
    Lcg rng{23u};
    LowPass lp(700);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch glides down from 130 Hz toward 70 Hz as the exponential dies away.
        phase += 2 * kPi * (70 + 60 * std::exp(-t * 25)) / kRate;
        double thud = std::sin(phase) * std::exp(-t * 18);
        double rustle = lp(rng.unit() * 2 - 1) * std::exp(-t * 30);
        s[i] = thud + 1.2 * rustle;
    }
    return s;
}

Samples drop() {
    Samples s = silence(0.2);
    Lcg rng{31u};
    LowPass lp1(1800), lp2(1800);
    double slow = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double noise = lp2(lp1(rng.unit() * 2 - 1));
        slow += (noise - slow) * 0.02;  // remove the rumble: a soft band of hiss
        double env = std::min(1.0, t / 0.006) * std::exp(-t * 22);
        s[i] = env * (noise - slow) + 0.3 * std::sin(2 * kPi * 95 * t) * std::exp(-t * 40);
    }
    return s;
}

Samples win() {
    // C5 E5 G5 C6, then the chord rings.
    Samples s = melody({523.25, 659.26, 783.99, 1046.5}, 0.13, 0.81, 0.0, 0.35);
    Samples chord = melody({523.25, 659.26, 783.99}, 0.0, 0.81, 0.0, 0.2);
    // The second buffer is added at the tail, so that its end lines up with the end of the first.
    for (size_t i = 0; i < chord.size(); ++i) s[s.size() - chord.size() + i] += 0.5 * chord[i];
    return s;
}

Samples lose() {
    // G4 F#4 F4, then a long E4 that sags.
    return melody({392.0, 369.99, 349.23, 329.63}, 0.2, 0.6, -0.12, 0.25);
}

}  // namespace br::gen
