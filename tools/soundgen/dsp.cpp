// Signal building blocks: buffers, oscillators, envelopes, filters and noise colours.
#include "soundgen/dsp.h"

#include <algorithm>

namespace soundgen {

// Converts pitch and level units, mixes and finishes whole buffers in place, and produces or
// filters sound one sample at a time. The buffer functions clip their ranges to the data, and
// level scaling measures everything before it changes anything. Oscillators and filters carry
// their state between calls, so each needs its own object per voice and one call per frame, in
// order. An oscillator computes its sample from the current phase and only then advances it.
float MidiToHz(double midi) { return static_cast<float>(440.0 * std::pow(2.0, (midi - 69.0) / 12.0)); }
float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }
// The floor matches the threshold, since 1e-12 is exactly -240 dB; silence gives that instead of
// minus infinity.
double GainToDb(double gain) { return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0; }

void MixInto(Stereo& dst, const Mono& src, std::size_t at, float gain, float pan) {
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    // The factor √2 gives unity gain at the centre, where cos and sin are both 0.707. A hard pan
    // therefore reaches 1.414 on one side and 0 on the other.
    float gl = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    float gr = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    // Testing `at` first keeps the unsigned subtraction from wrapping. With 100 frames in `dst`,
    // 30 in `src` and `at` = 90, 10 are mixed.
    std::size_t n = at < dst.frames() ? std::min(src.size(), dst.frames() - at) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        dst.l[at + i] += gl * src[i];
        dst.r[at + i] += gr * src[i];
    }
}

void MixInto(Stereo& dst, const Stereo& src, std::size_t at, float gain) {
    std::size_t n = at < dst.frames() ? std::min(src.frames(), dst.frames() - at) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        dst.l[at + i] += gain * src.l[i];
        dst.r[at + i] += gain * src.r[i];
    }
}

void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain) {
    std::size_t n = at < dst.size() ? std::min(src.size(), dst.size() - at) : 0;
    for (std::size_t i = 0; i < n; ++i) dst[at + i] += gain * src[i];
}

namespace {

struct Level {
    double peak = 0, sumSquares = 0;
    std::size_t count = 0;
    void Add(const Mono& s) {
        for (float x : s) {
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
            sumSquares += static_cast<double>(x) * x;
        }
        count += s.size();
    }
    float Gain(float targetPeak, float targetRms) const {
        // Silence stays as it is; this also covers an empty buffer, whose count of 0 would be a
        // divisor below.
        if (peak <= 0) return 1.0f;
        double gain = targetPeak / peak;
        double rms = std::sqrt(sumSquares / static_cast<double>(count));
        // The RMS bound can only lower the gain. Peak 0.5 and RMS 0.2 with targets 0.8 and 0.25:
        // the gain of 1.6 would give RMS 0.32, so it becomes 1.25 and the peak ends at 0.625.
        if (targetRms > 0 && rms * gain > targetRms) gain = targetRms / rms;
        return static_cast<float>(gain);
    }
};

void ScaleSamples(Mono& s, float gain) {
    for (float& x : s) x *= gain;
}

void Fold(Mono& s, std::size_t loopFrames) {
    if (loopFrames == 0) return;
    // Sources lie at or past the loop's end and targets before it, so no sum is read again. With a
    // loop of 100, frame 230 lands on 30.
    for (std::size_t i = loopFrames; i < s.size(); ++i) s[i % loopFrames] += s[i];
    // A buffer shorter than the loop is extended with silence here.
    s.resize(loopFrames);
}

}  // namespace

void Normalize(Stereo& s, float peak, float rms) {
    Level level;
    level.Add(s.l);
    level.Add(s.r);
    // One gain for both channels keeps the stereo balance.
    float gain = level.Gain(peak, rms);
    ScaleSamples(s.l, gain);
    ScaleSamples(s.r, gain);
}

void Normalize(Mono& s, float peak, float rms) {
    Level level;
    level.Add(s);
    ScaleSamples(s, level.Gain(peak, rms));
}

void FadeEdges(Mono& s, std::size_t in, std::size_t out) {
    in = std::min(in, s.size());
    out = std::min(out, s.size());
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Mirrors the fade-in, so the very last sample becomes 0. A count of 0 skips the loop and its
    // division.
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void FoldLoop(Mono& s, std::size_t loopFrames) { Fold(s, loopFrames); }

void FoldLoop(Stereo& s, std::size_t loopFrames) {
    Fold(s.l, loopFrames);
    Fold(s.r, loopFrames);
}

double LoopFrequency(double hz, double loopSeconds) {
    // At least one cycle, or a slow modulator would stand still: 0.05 Hz over 6 s is 0.3 cycles,
    // which becomes 1 and gives 0.167 Hz.
    double cycles = std::max(1.0, std::round(hz * loopSeconds));
    return cycles / loopSeconds;
}

float Adsr::At(double t, double hold) const {
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-6));
    };
    if (t < 0) return 0.0f;
    if (t < hold) return static_cast<float>(held(t));
    double u = (t - hold) / std::max(release, 1e-6);
    if (u >= 1) return 0.0f;
    // The release starts from the level reached at `hold`, even in mid-attack, so there is no
    // jump. The squared fall leaves a quarter of that level halfway through.
    return static_cast<float>(held(hold) * (1.0 - u) * (1.0 - u));
}

float Window(double t, double length, double rampIn, double rampOut) {
    if (t <= 0 || t >= length) return 0.0f;
    double w = 1.0;
    if (t < rampIn) w = 0.5 - 0.5 * std::cos(kPi * t / rampIn);
    double left = length - t;
    if (left < rampOut) w *= 0.5 - 0.5 * std::cos(kPi * left / rampOut);
    return static_cast<float>(w);
}

namespace {

// The residual that removes the step of a naive waveform at a discontinuity (polynomial BLEP).
double Blep(double t, double dt) {
    // Only samples within one step of the wrap are corrected. The residual runs from 0 to 1 before
    // it and from -1 to 0 after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

void Advance(double& phase, double dt) {
    phase += dt;
    phase -= std::floor(phase);
}

}  // namespace

float Osc::Sine(double freq, double rate) {
    float y = static_cast<float>(std::sin(kTau * phase));
    Advance(phase, freq / rate);
    return y;
}

float Osc::Tri(double freq, double rate) {
    float y = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    Advance(phase, freq / rate);
    return y;
}

float Osc::Saw(double freq, double rate) {
    // At most half a cycle per step, so that the two corrected zones of Blep cannot overlap.
    double dt = std::min(freq / rate, 0.5);
    float y = static_cast<float>(2.0 * phase - 1.0 - Blep(phase, dt));
    Advance(phase, dt);
    return y;
}

float Osc::Square(double freq, double rate) {
    double dt = std::min(freq / rate, 0.5);
    double y = phase < 0.5 ? 1.0 : -1.0;
    y += Blep(phase, dt);
    double half = phase + 0.5;
    // The falling edge sits half a cycle later, so the same residual is taken at the shifted phase
    // with the opposite sign.
    y -= Blep(half - std::floor(half), dt);
    Advance(phase, dt);
    return static_cast<float>(y);
}

void Biquad::Set(Type type, double freq, double q, double rate, double gainDb) {
    // Staying below half the sample rate keeps sin(w0), and with it alpha, positive.
    freq = std::clamp(freq, 1.0, 0.49 * rate);
    double w0 = kTau * freq / rate, cs = std::cos(w0), alpha = std::sin(w0) / (2.0 * std::max(q, 1e-3));
    // A is the square root of the linear gain: 6 dB gives about 1.41, and the peak shape reaches
    // A² at its centre.
    double A = std::pow(10.0, gainDb / 40.0), sq = 2.0 * std::sqrt(A) * alpha;
    double a0 = 1;
    switch (type) {
        case Type::LowPass:
            b0 = b2 = (1 - cs) / 2, b1 = 1 - cs, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = b2 = (1 + cs) / 2, b1 = -(1 + cs), a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
            break;
        case Type::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
            break;
        case Type::Peak:
            b0 = 1 + alpha * A, b1 = -2 * cs, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * cs, a2 = 1 - alpha / A;
            break;
        case Type::LowShelf:
            b0 = A * ((A + 1) - (A - 1) * cs + sq), b1 = 2 * A * ((A - 1) - (A + 1) * cs);
            b2 = A * ((A + 1) - (A - 1) * cs - sq), a0 = (A + 1) + (A - 1) * cs + sq;
            a1 = -2 * ((A - 1) + (A + 1) * cs), a2 = (A + 1) + (A - 1) * cs - sq;
            break;
        case Type::HighShelf:
            b0 = A * ((A + 1) + (A - 1) * cs + sq), b1 = -2 * A * ((A - 1) + (A + 1) * cs);
            b2 = A * ((A + 1) + (A - 1) * cs - sq), a0 = (A + 1) - (A - 1) * cs + sq;
            a1 = 2 * ((A - 1) - (A + 1) * cs), a2 = (A + 1) - (A - 1) * cs - sq;
            break;
    }
    // Process has no a0 term, so everything is scaled to make it 1.
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
}

PinkNoise::PinkNoise(double rate) {
    // Each band is flat up to its corner; weighting its power by 1/corner makes the summed density
    // fall as 1/f. The overall scale brings the result to an RMS of about 0.25.
    double fc = 40.0, power = 0;
    for (int k = 0; k < kBands; ++k, fc *= 4.0) {
        a_[k] = std::exp(-kTau * std::min(fc, 0.45 * rate) / rate);
        g_[k] = std::sqrt(40.0 / fc);
        // A one-pole low-pass passes (1 - a) / (1 + a) of white noise's power; 1/3 is the variance
        // of uniform noise between -1 and 1.
        power += g_[k] * g_[k] * (1.0 - a_[k]) / (1.0 + a_[k]) / 3.0;
    }
    for (double& g : g_) g *= 0.25 / std::sqrt(power);
}

float PinkNoise::Process(float white) {
    double sum = 0;
    for (int k = 0; k < kBands; ++k) {
        // Every band filters the same white sample and remembers its own output.
        y_[k] = a_[k] * y_[k] + (1.0 - a_[k]) * white;
        sum += g_[k] * y_[k];
    }
    return static_cast<float>(sum);
}

}  // namespace soundgen
