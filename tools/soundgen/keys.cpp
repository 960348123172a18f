// Tuned percussion and keys: struck bars, strings and bells built from decaying partials.
#include <algorithm>

#include "soundgen/instruments.h"

namespace soundgen {

namespace {

// ln(10000) is about 9.21, so after 9.21 time constants the amplitude is down to 1e-4, which is
// -80 dB. Multiplied by a mode's tau it gives a length in seconds.
constexpr double kModeFloor = 9.21;  // time constants until a mode has fallen by 80 dB

// Negative times count as zero, and the added frame keeps the result at 1 or more: 0.002 s at
// 44100 Hz gives 88 + 1 = 89 frames.
std::size_t KeysFrames(double seconds, double rate) { return static_cast<std::size_t>(std::max(seconds, 0.0) * rate) + 1; }

// A short burst of low-passed noise: the felt or hammer touching the bar or string.
void AddStrike(Mono& out, Rng& rng, double amp, double seconds, double cutoff, double rate) {
    OnePole lp(cutoff, rate);
    std::size_t n = std::min(out.size(), KeysFrames(seconds, rate));
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / static_cast<double>(n);
        // The squared ramp falls from 1 to nearly 0 over the burst, so the noise ends without a
        // click of its own.
        out[i] += static_cast<float>(amp * (1.0 - t) * (1.0 - t)) * lp.Lowpass(rng.Noise());
    }
}

// Partials given as ratio, amplitude and time constant, with a random detune of `spread` (fraction).
struct Partial {
    double ratio, amp, tau;
};

// The buffer is sized for the partial that rings longest; shorter ones stop early inside AddMode.
Mono Modal(const NoteOn& n, Rng& rng, double rate, const Partial* partials, std::size_t count, double spread) {
    double longest = 0;
    for (std::size_t k = 0; k < count; ++k) longest = std::max(longest, partials[k].tau);
    Mono out(KeysFrames(kModeFloor * longest, rate), 0.0f);
    for (std::size_t k = 0; k < count; ++k) {
        // The random draw comes before the pitch check, so a skipped partial still uses one and
        // later draws do not shift with the note's pitch.
        double f = n.freq * partials[k].ratio * (1.0 + spread * rng.Noise());
        // Partials close to half the sample rate are left out, as they could alias. At 44100 Hz
        // the limit is 19845 Hz.
        if (f < 0.45 * rate) AddMode(out, 0, f, partials[k].amp, partials[k].tau, rate);
    }
    return out;
}

// Lets the note ring for its held time, then damps it over `damp` seconds and trims the buffer.
void Damp(Mono& out, double hold, double damp, double rate) {
    // Six time constants bring the damped tail to exp(-6), about 0.25% of its level, before the
    // cut. If the hold outlasts the buffer, `start` lies past `end`, the loop does not run and
    // only the closing fade applies.
    std::size_t start = KeysFrames(hold, rate), end = std::min(out.size(), start + KeysFrames(6.0 * damp, rate));
    for (std::size_t i = start; i < end; ++i)
        out[i] *= static_cast<float>(std::exp(-static_cast<double>(i - start) / (damp * rate)));
    if (end < out.size()) out.resize(end);
    // The fade length is capped at a quarter of the buffer, so that a very short note is not all
    // fade.
    FadeEdges(out, 0, std::min<std::size_t>(out.size() / 4, KeysFrames(0.02, rate)));
}

}  // namespace

void AddMode(Mono& out, std::size_t at, double freq, double amp, double tau, double rate, double phase) {
    double w = kTau * freq / rate, r = std::exp(-1.0 / (tau * rate));
    // The recurrence y[i] = c1 * y[i-1] + c2 * y[i-2] reproduces amp * r^i * sin(w * i + phase)
    // without a sine call per frame. It has to start from the exact values of frames 0 and 1, and
    // it runs in double because rounding errors feed back into later frames.
    double c1 = 2.0 * r * std::cos(w), c2 = -r * r;
    double y0 = amp * std::sin(phase), y1 = amp * r * std::sin(w + phase);
    // The inner min keeps the unsigned subtraction from wrapping when `at` lies past the end; the
    // count is then 0.
    std::size_t n = std::min(out.size() - std::min(out.size(), at), KeysFrames(kModeFloor * tau, rate));
    for (std::size_t i = 0; i < n; ++i) {
        out[at + i] += static_cast<float>(y0);
        double y2 = c1 * y1 + c2 * y0;
        y0 = y1;
        y1 = y2;
    }
}

Mono Marimba(const NoteOn& n, Rng& rng, double rate) {
    // Higher bars die sooner: 440 Hz gives 0.9 * 0.5^0.6, about 0.59 s, while 110 Hz would give
    // 1.36 s and is held at 1.3 s.
    double v = n.velocity, tau = std::clamp(0.9 * std::pow(220.0 / n.freq, 0.6), 0.15, 1.3);
    // The fundamental appears twice, the weaker copy ringing 1.6 times as long, so the decay has a
    // quick and a slow part. The top partial scales with v squared and fades fastest as the stroke
    // gets softer.
    const Partial p[] = {{1.0, 1.0, tau}, {1.0, 0.25, tau * 1.6}, {3.93, 0.32 * v, tau * 0.22}, {9.2, 0.1 * v * v, tau * 0.08}};
    Mono out = Modal(n, rng, rate, p, std::size(p), 0.0008);
    AddStrike(out, rng, 0.12 * v, 0.004, 1500.0 + 2500.0 * v, rate);
    // Even a very short note rings for three time constants, down to about 5%, before it is
    // damped.
    Damp(out, std::max(n.seconds, 3.0 * tau), 0.15, rate);
    return out;
}

Mono Vibes(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, tau = std::clamp(2.5 * std::pow(440.0 / n.freq, 0.4), 0.8, 3.5);
    const Partial p[] = {{1.0, 1.0, tau}, {3.99, 0.18 * v, tau * 0.3}, {10.1, 0.05 * v, tau * 0.1}};
    Mono out = Modal(n, rng, rate, p, std::size(p), 0.0005);
    AddStrike(out, rng, 0.05 * v, 0.003, 3000.0, rate);
    // A random starting point keeps the tremolo of separate notes from moving in step. The gain
    // swings between 0.78 and 1.0, 5.2 times a second.
    double start = rng.Uniform();
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(1.0 - 0.22 * (0.5 + 0.5 * std::sin(kTau * (5.2 * static_cast<double>(i) / rate + start))));
    Damp(out, n.seconds + 0.2, 0.3, rate);
    return out;
}

Mono Piano(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, tau = std::clamp(4.0 * std::pow(261.6 / n.freq, 0.7), 0.6, 8.0);
    // Damp ends the note 6 * 0.12 = 0.72 s after its held time, so 1.2 s of extra buffer is enough
    // and the rest of a long decay is never computed.
    double stretch = 0.0004, length = std::min(kModeFloor * tau, n.seconds + 1.2);
    Mono out(KeysFrames(length, rate), 0.0f);
    for (int k = 1; k <= 14; ++k) {
        // Stiffness makes the partials progressively sharp: the tenth is raised by sqrt(1.04),
        // about 2%. Since f grows with k, the first one over the limit ends the loop.
        double f = n.freq * k * std::sqrt(1.0 + stretch * k * k);
        if (f > 0.45 * rate) break;
        // Velocity sets how fast the partials weaken: the fifth has amplitude 0.11 at v = 1 but
        // 0.033 at v = 0.
        double amp = (1.0 / k) * std::exp(-(k - 1) * (0.45 - 0.3 * v));
        double tk = tau / (1.0 + 0.45 * (k - 1));
        // Two strings a fraction of a cent apart beat slowly; the fast part of the decay is the
        // "prompt sound", the slow one the aftersound.
        for (int s = 0; s < 2; ++s) {
            double fs = f * (1.0 + (s ? 1 : -1) * 0.00035 * (0.5 + rng.Uniform()));
            // Both decay stages of a string share one phase and frequency, so they add up to a
            // single two-stage envelope instead of partly cancelling.
            double phase = kTau * rng.Uniform();
            AddMode(out, 0, fs, 0.5 * 0.65 * amp, 0.22 * tk, rate, phase);
            AddMode(out, 0, fs, 0.5 * 0.35 * amp, tk, rate, phase);
        }
    }
    // Random phases make the sum start away from zero, which this 2 ms ramp hides. It runs before
    // AddStrike so that the hammer noise keeps its sharp attack.
    for (std::size_t i = 0, ramp = KeysFrames(0.002, rate); i < ramp && i < out.size(); ++i)
        out[i] *= static_cast<float>(i) / static_cast<float>(ramp);
    AddStrike(out, rng, 0.06 * v, 0.006, 2500.0, rate);
    Damp(out, n.seconds, 0.12, rate);
    return out;
}

Mono Bell(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity;
    // Hum, prime, tierce, quint, nominal and the upper partials of a cast bell, each split in two
    // close components so the tone warbles as it dies away.
    const Partial p[] = {{0.5, 0.55, 7.0}, {1.0, 0.7, 4.5},  {1.2, 0.45, 3.2},   {1.5, 0.25, 2.6},  {2.0, 0.6, 2.4},
                         {2.51, 0.22, 1.6}, {3.0, 0.18, 1.3}, {4.07, 0.1 * v, 0.9}, {5.4, 0.07 * v, 0.6}};
    double longest = 7.0;
    // Nine time constants of the hum would take over 64 s, so the buffer stops at 12 s. The hum is
    // then still at about 18%, hence the one-second fade at the end.
    Mono out(KeysFrames(std::min(kModeFloor * longest, 12.0), rate), 0.0f);
    for (const Partial& q : p) {
        double f = n.freq * q.ratio * (1.0 + 0.002 * rng.Noise());
        if (f > 0.45 * rate) continue;
        // The offset is in Hz, not a fraction of f, so the warble is equally slow on low and high
        // bells.
        double beat = 0.3 + 0.6 * rng.Uniform();
        AddMode(out, 0, f, 0.5 * q.amp, q.tau, rate, kTau * rng.Uniform());
        AddMode(out, 0, f + beat, 0.5 * q.amp, q.tau, rate, kTau * rng.Uniform());
    }
    AddStrike(out, rng, 0.08 * v, 0.006, 4000.0, rate);
    FadeEdges(out, 0, KeysFrames(1.0, rate));
    return out;
}

Mono SmallBell(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, length = std::clamp(2.2 * std::pow(880.0 / n.freq, 0.3), 0.8, 3.0);
    Mono out(KeysFrames(length, rate), 0.0f);
    Osc carrier, modulator;
    carrier.phase = rng.Uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Modulation starts at 3v + 0.6 and settles to 0.6, so the strike is bright and the ring
        // mellow.
        double index = (3.0 * v) * std::exp(-t / 0.25) + 0.6;
        double m = modulator.Sine(n.freq * 3.5, rate);
        // The nudge accumulates in the running phase, which makes it a swing of the carrier's
        // frequency in proportion to the note.
        carrier.phase += index * m * n.freq / rate * 0.15;
        out[i] = static_cast<float>(std::exp(-t / (0.3 * length))) * carrier.Sine(n.freq, rate);
    }
    // The envelope only falls to exp(-3.3), about 3.6%, by the end of the buffer, so the last 0.2
    // s is faded; the 1 ms at the front covers the random starting phase.
    FadeEdges(out, KeysFrames(0.001, rate), KeysFrames(0.2, rate));
    return out;
}

Mono ToyPiano(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, tau = std::clamp(0.8 * std::pow(523.0 / n.freq, 0.4), 0.25, 1.2);
    // 2.76, 5.40 and 8.93 are the overtone ratios of a free metal bar.
    const Partial p[] = {{1.0, 1.0, tau}, {2.76, 0.5 * v, tau * 0.35}, {5.40, 0.25 * v, tau * 0.15}, {8.93, 0.1 * v, tau * 0.07}};
    Mono out = Modal(n, rng, rate, p, std::size(p), 0.002);
    AddStrike(out, rng, 0.15 * v, 0.002, 6000.0, rate);
    Damp(out, std::max(n.seconds, 2.0 * tau), 0.1, rate);
    return out;
}

Mono MusicBox(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, tau = std::clamp(1.5 * std::pow(523.0 / n.freq, 0.3), 0.5, 2.2);
    // The 17.5 partial is a tick of fixed 0.03 s; at 44100 Hz, Modal drops it for notes above
    // roughly 1134 Hz.
    const Partial p[] = {{1.0, 1.0, tau}, {2.0, 0.06, tau * 0.5}, {6.27, 0.2 * v, tau * 0.12}, {17.5, 0.05 * v, 0.03}};
    Mono out = Modal(n, rng, rate, p, std::size(p), 0.0006);
    AddStrike(out, rng, 0.06 * v, 0.0015, 8000.0, rate);
    Damp(out, std::max(n.seconds, 3.0 * tau), 0.2, rate);
    return out;
}

Mono LogDrum(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity;
    const Partial p[] = {{1.0, 1.0, 0.32}, {2.0, 0.18, 0.12}, {2.76, 0.25 * v, 0.06}, {5.2, 0.06 * v, 0.02}};
    Mono out = Modal(n, rng, rate, p, std::size(p), 0.001);
    AddStrike(out, rng, 0.2 * v, 0.005, 900.0, rate);
    // The held time is ignored: damping starts at 0.9 s and the buffer is cut about 0.6 s later.
    Damp(out, 0.9, 0.1, rate);
    return out;
}

}  // namespace soundgen
