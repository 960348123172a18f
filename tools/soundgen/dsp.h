// Signal building blocks: buffers, oscillators, envelopes, filters and noise colours.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "soundgen/rng.h"

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
    Mono l, r;
    Stereo() = default;
    explicit Stereo(std::size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    std::size_t frames() const { return l.size(); }
};

float MidiToHz(double midi);
float DbToGain(double db);
double GainToDb(double gain);

// Adds `src` × gain into `dst` from frame `at`, panned with equal power (-1 left .. 1 right).
// Frames past the end of `dst` are dropped.
void MixInto(Stereo& dst, const Mono& src, std::size_t at, float gain, float pan);
void MixInto(Stereo& dst, const Stereo& src, std::size_t at, float gain);
void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain);

// Scales so that the peak is `peak` and, where that is louder still, the RMS is at most `rms`
// (linear values; rms <= 0 means no RMS bound).
void Normalize(Stereo& s, float peak, float rms);
void Normalize(Mono& s, float peak, float rms);

// Linear fade over the first and the last frames (for one-shots, so they start and end at rest).
void FadeEdges(Mono& s, std::size_t in, std::size_t out);

// The sum of everything past `loopFrames` is folded back onto the start (modulo the loop), so that
// tails of notes and echoes that ring over the end sound at the loop's start: the buffer becomes one
// period of the endlessly repeated piece. Shrinks the buffer to `loopFrames`.
void FoldLoop(Mono& s, std::size_t loopFrames);
void FoldLoop(Stereo& s, std::size_t loopFrames);

// A frequency rounded so that a whole number of cycles fits the loop (a periodic drone or LFO).
double LoopFrequency(double hz, double loopSeconds);

// Envelope: linear attack, exponential-ish decay to sustain, release after `hold` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.3;
    // The level at time t of a note held for `hold` seconds.
    float At(double t, double hold) const;
    double Length(double hold) const { return hold + release; }
};

// Smooth fade-in/out window: 0 at both ends, 1 between the ramps (raised cosine ramps).
float Window(double t, double length, double rampIn, double rampOut);

// Phase-accumulating oscillators; `Step` advances by freq / rate and returns the new sample.
struct Osc {
    double phase = 0.0;  // in cycles, [0, 1)
    float Sine(double freq, double rate);
    float Tri(double freq, double rate);
    float Saw(double freq, double rate);     // band-limited (polyBLEP)
    float Square(double freq, double rate);  // band-limited (polyBLEP)
};

// Second-order section with the usual cookbook shapes.
struct Biquad {
    enum class Type { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    Biquad() = default;
    Biquad(Type type, double freq, double q, double rate, double gainDb = 0) { Set(type, freq, q, rate, gainDb); }
    // Changes the coefficients and keeps the state (for swept filters).
    void Set(Type type, double freq, double q, double rate, double gainDb = 0);
    float Process(float x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
};

// One-pole low-pass (6 dB per octave); `Highpass` gives the complement.
struct OnePole {
    double a = 0, y = 0;
    OnePole() = default;
    OnePole(double freq, double rate) { Set(freq, rate); }
    void Set(double freq, double rate) { a = std::exp(-kTau * freq / rate); }
    float Lowpass(float x) { return static_cast<float>(y = x + a * (y - x)); }
    float Highpass(float x) { return x - Lowpass(x); }
};

// Pink-ish noise: white noise through a bank of one-pole filters two octaves apart, weighted so the
// sum falls by about 3 dB per octave between 40 Hz and 10 kHz.
class PinkNoise {
public:
    explicit PinkNoise(double rate);
    float Process(float white);
    float Next(Rng& rng) { return Process(rng.Noise()); }

private:
    static constexpr int kBands = 5;
    double a_[kBands], g_[kBands], y_[kBands] = {};
};

// Brown noise: integrated white noise with a leak, for rumbles and wind bodies.
struct BrownNoise {
    double y = 0;
    float Process(float white) { return static_cast<float>(y = 0.996 * y + 0.06 * white); }
    float Next(Rng& rng) { return Process(rng.Noise()); }
};

// Gentle saturation (for warmth; unity slope at zero).
inline float Saturate(float x) { return std::tanh(x); }

}  // namespace soundgen
