// Untuned and drum voices, and the paper-and-pen noises: bursts of shaped noise and pitch-dropping sines.
#include <algorithm>

#include "soundgen/instruments.h"

namespace soundgen {

namespace {

// Renders one struck, scraped or shaken note per call into a new mono buffer. The short hits add
// decaying layers to silence and then fade the edges, while the longer noises shape each sample
// with a movement curve or scatter clicks over time. Durations become frame counts here: negative
// time counts as zero, and the extra frame keeps a buffer from being empty. Random draws come in
// sequence from the caller's generator, so adding or reordering layers changes the noise that
// follows.
std::size_t Frames(double seconds, double rate) { return static_cast<std::size_t>(std::max(seconds, 0.0) * rate) + 1; }

// A sine whose pitch falls from freq × (1 + drop) to freq with time constant `bend`, fading with `tau`.
void AddDrop(Mono& out, double freq, double drop, double bend, double amp, double tau, double rate) {
    // The phase counts cycles and is summed step by step because the pitch changes; multiplying
    // the current pitch by t would bend it wrongly. It is read before it advances, so the first
    // sample is zero.
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        out[i] += static_cast<float>(amp * std::exp(-t / tau) * std::sin(kTau * phase));
        phase += freq * (1.0 + drop * std::exp(-t / bend)) / rate;
    }
}

// Filtered noise with an attack and an exponential decay.
void AddNoiseBurst(Mono& out, Rng& rng, Biquad filter, double amp, double attack, double tau, double rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Both pieces meet at 1 when t = attack, so the envelope has no jump. An attack of 0 skips
        // the first branch and its division.
        double env = (t < attack ? t / attack : std::exp(-(t - attack) / tau));
        out[i] += static_cast<float>(amp * env) * filter.Process(rng.Noise());
    }
}

}  // namespace

Mono BoxThump(const NoteOn& n, Rng& rng, double rate) {
    // Velocity reaches only the noise and the upper mode, so a harder hit gets brighter while the
    // body keeps its level.
    double v = n.velocity;
    Mono out(Frames(0.45, rate), 0.0f);
    AddDrop(out, n.freq, 0.9, 0.012, 0.9, 0.08, rate);
    AddNoiseBurst(out, rng, Biquad(Biquad::Type::BandPass, n.freq * 3.2, 1.1, rate), 1.2 * v, 0.001, 0.018, rate);
    AddMode(out, 0, n.freq * 2.3, 0.25, 0.045, rate);  // the hollow of the box
    AddMode(out, 0, n.freq * 4.1, 0.1 * v, 0.02, rate);
    // No fade-in, which would blunt the onset. By 0.45 s the sine has decayed to about 0.4 %, and
    // the fade-out removes the rest.
    FadeEdges(out, 0, Frames(0.05, rate));
    return out;
}

Mono BoxTap(const NoteOn& n, Rng& rng, double rate) {
    Mono out(Frames(0.15, rate), 0.0f);
    AddNoiseBurst(out, rng, Biquad(Biquad::Type::BandPass, n.freq, 5.0, rate), 2.5 * n.velocity, 0.0005, 0.008, rate);
    AddMode(out, 0, n.freq * 0.97, 0.3, 0.025, rate);
    AddMode(out, 0, n.freq * 1.63, 0.12, 0.012, rate);
    FadeEdges(out, 0, Frames(0.03, rate));
    return out;
}

Mono Shaker(const NoteOn& n, Rng& rng, double rate) {
    Mono out(Frames(0.18, rate), 0.0f);
    Biquad high(Biquad::Type::HighPass, std::max(n.freq, 2000.0), 0.7, rate);
    AddNoiseBurst(out, rng, Biquad(Biquad::Type::BandPass, 7500.0, 0.8, rate), 0.8 * n.velocity, 0.012, 0.04, rate);
    // The state carries from sample to sample, so the pass must run in frame order.
    for (float& x : out) x = high.Process(x);
    FadeEdges(out, 0, Frames(0.04, rate));
    return out;
}

Mono WoodBlock(const NoteOn& n, Rng& rng, double rate) {
    Mono out(Frames(0.2, rate), 0.0f);
    AddMode(out, 0, n.freq, 0.8, 0.035, rate);
    AddMode(out, 0, n.freq * 2.09, 0.25, 0.014, rate);
    AddNoiseBurst(out, rng, Biquad(Biquad::Type::HighPass, 3000.0, 0.7, rate), 0.3 * n.velocity, 0.0003, 0.002, rate);
    FadeEdges(out, 0, Frames(0.04, rate));
    return out;
}

Mono SoftKick(const NoteOn& n, Rng& rng, double rate) {
    Mono out(Frames(0.7, rate), 0.0f);
    // A drop of 2 starts the sweep at three times the note: 50 Hz begins at 150 Hz.
    AddDrop(out, n.freq, 2.0, 0.025, 1.0, 0.22, rate);
    AddNoiseBurst(out, rng, Biquad(Biquad::Type::LowPass, 1200.0, 0.7, rate), 0.15 * n.velocity, 0.0005, 0.006, rate);
    FadeEdges(out, Frames(0.0005, rate), Frames(0.1, rate));
    return out;
}

Mono Squeak(const NoteOn& n, Rng& rng, double rate) {
    // The minimum of 0.08 s leaves room for the window's ramps of 0.02 and 0.05 s without overlap.
    double length = std::clamp(n.seconds, 0.08, 0.6), wobble = 14.0 + 10.0 * rng.Uniform();
    bool up = rng.Chance(0.6);
    Mono out(Frames(length, rate), 0.0f);
    double phase = 0;
    Biquad air(Biquad::Type::BandPass, n.freq * 2.0, 2.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate, u = t / length;
        double glide = up ? 1.0 + 0.45 * u : 1.45 - 0.45 * u;
        double f = n.freq * glide * (1.0 + 0.03 * std::sin(kTau * wobble * t));
        phase += f / rate;
        double s = std::sin(kTau * phase) + 0.3 * std::sin(3.0 * kTau * phase) + 0.15 * air.Process(rng.Noise());
        out[i] = static_cast<float>(0.6 * s) * Window(t, length, 0.02, 0.05);
    }
    return out;
}

Mono Ratchet(const NoteOn& n, Rng& rng, double rate) {
    double length = std::clamp(n.seconds, 0.1, 1.5), gap = 0.028;
    // The last click starts before `length` and lasts about 0.03 s, so the extra 0.1 s lets it
    // ring out.
    Mono out(Frames(length + 0.1, rate), 0.0f);
    // The jitter puts the teeth 25.2 to 30.8 ms apart, about 36 clicks per second.
    for (double t = 0; t < length; t += gap * (0.9 + 0.2 * rng.Uniform())) {
        Mono click(Frames(0.03, rate), 0.0f);
        AddMode(click, 0, n.freq * (0.95 + 0.1 * rng.Uniform()), 0.5, 0.006, rate);
        AddMode(click, 0, n.freq * 2.7, 0.2, 0.003, rate);
        MixInto(out, click, static_cast<std::size_t>(t * rate), static_cast<float>(0.5 + 0.5 * (1.0 - t / length)));
    }
    return out;
}

Mono PenScratch(const NoteOn& n, Rng& rng, double rate) {
    double length = std::clamp(n.seconds, 0.15, 2.0), strokes = 2.5 + 3.0 * rng.Uniform();
    Mono out(Frames(length, rate), 0.0f);
    Biquad tone(Biquad::Type::BandPass, n.freq, 2.5, rate), body(Biquad::Type::HighPass, 1500.0, 0.7, rate);
    OnePole grit(60.0, rate);
    double drift = rng.Uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The band swings by a quarter either way once per stroke. Updating every 32 frames saves
        // trigonometry, and the filter keeps its state, so the sound runs on across updates.
        if (i % 32 == 0) tone.Set(Biquad::Type::BandPass, n.freq * (1.0 + 0.25 * std::sin(kTau * (strokes * t + drift))), 2.5, rate);
        // The pen slows at each turn of the stroke; the paper's tooth makes the noise rough.
        double stroke = std::pow(std::fabs(std::sin(kPi * strokes * t)), 0.6);
        double rough = 0.5 + 3.0 * std::fabs(grit.Lowpass(rng.Noise()));
        out[i] = static_cast<float>(stroke * rough) * Window(t, length, 0.03, 0.06) * body.Process(tone.Process(rng.Noise()));
    }
    return out;
}

Mono PaperRustle(const NoteOn& n, Rng& rng, double rate) {
    double length = std::clamp(n.seconds, 0.2, 2.0);
    Mono out(Frames(length, rate), 0.0f);
    Biquad hiss(Biquad::Type::BandPass, n.freq, 0.8, rate), crackle(Biquad::Type::HighPass, 2500.0, 0.7, rate);
    double peakAt = 0.3 + 0.3 * rng.Uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate, u = t / length;
        // A sheet lifted and laid down: the movement swells and settles; creases crackle on the way.
        double motion = std::exp(-std::pow((u - peakAt) / 0.25, 2.0));
        // Dividing by the rate keeps the density the same at any rate: at full motion and 48 kHz
        // the chance is 0.01875 per frame, about 900 impulses a second.
        double impulse = rng.Chance(motion * 900.0 / rate) ? rng.Noise() * 4.0 : 0.0;
        out[i] = static_cast<float>(motion * 0.35) * hiss.Process(rng.Noise()) + crackle.Process(static_cast<float>(impulse));
    }
    // The motion is not zero at the ends: with its peak at 0.3 it starts at exp(-1.44), about
    // 0.24, which would click without a fade.
    FadeEdges(out, Frames(0.01, rate), Frames(0.05, rate));
    return out;
}

}  // namespace soundgen
