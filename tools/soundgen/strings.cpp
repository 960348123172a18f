// Strings and sustained voices: a plucked delay-line string, pads, bowed ensembles, flute and bass.
#include <algorithm>

#include "soundgen/instruments.h"

namespace soundgen {

namespace {

// Clamping before the cast matters because converting a negative double to an unsigned type is
// undefined. The extra frame means even a zero-length request yields one: 0.5 s at 44100 gives
// 22051, 0 s gives 1.
std::size_t StringsFrames(double seconds, double rate) { return static_cast<std::size_t>(std::max(seconds, 0.0) * rate) + 1; }

}  // namespace

// Design notes: the loop delays by N whole samples, half a sample in the two-point average and the
// rest in a first-order all-pass, so the period is exactly rate / freq and high notes stay in tune.
// The excitation is low-passed noise minus a copy of itself delayed by a seventh of the period
// (plucking near the bridge), then a body of two resonances colours the result.
Mono Pluck(const NoteOn& n, Rng& rng, double rate) {
    double v = n.velocity, period = rate / n.freq;
    std::size_t whole = static_cast<std::size_t>(std::floor(period - 0.5));
    double frac = period - 0.5 - static_cast<double>(whole);
    // Borrows a sample from the line when the fraction is tiny, since c near 1 puts the all-pass
    // pole close to the unit circle and makes it ring. A period of 100.55 first gives whole 100
    // and frac 0.05 (c about 0.90), then 99 and 1.05 (c about -0.02), with the total delay
    // unchanged.
    if (frac < 0.1 && whole > 2) --whole, frac += 1.0;
    double c = (1.0 - frac) / (1.0 + frac);
    double t60 = std::clamp(4.5 * std::pow(196.0 / n.freq, 0.5), 0.8, 7.0);
    // Gain per trip round the loop, chosen so that freq * t60 trips multiply to 0.001, a 60 dB
    // drop. At 196 Hz, t60 is 4.5 s, so 882 trips at about 0.992 each. The two-point average makes
    // upper harmonics die sooner.
    double loss = std::pow(0.001, 1.0 / (n.freq * t60));

    std::vector<double> line(whole, 0.0);
    OnePole soft(600.0 + 5000.0 * v * v, rate);
    for (double& x : line) x = soft.Lowpass(rng.Noise());
    std::size_t offset = std::max<std::size_t>(1, whole / 7);
    // Subtracting into a copy keeps every line[i - offset] read unmodified; done in place, it
    // would become a recursive filter.
    std::vector<double> shaped(line);
    for (std::size_t i = offset; i < whole; ++i) shaped[i] -= line[i - offset];
    // The average and the all-pass both pass DC at unity gain, so an offset left in the excitation
    // would fade only through loss and linger under the note.
    double mean = 0;
    for (double x : shaped) mean += x;
    mean /= static_cast<double>(whole);
    for (std::size_t i = 0; i < whole; ++i) line[i] = shaped[i] - mean;

    double length = std::min(t60, n.seconds + 0.6);
    Mono out(StringsFrames(length, rate), 0.0f);
    double prev = 0, apIn = 0, apOut = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double d = line[pos];
        double avg = 0.5 * (d + prev);
        prev = d;
        double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        // Written after the slot is read, so this value comes back exactly whole samples later.
        line[pos] = loss * ap;
        if (++pos == whole) pos = 0;
        out[i] = static_cast<float>(d);
    }
    Biquad body1(Biquad::Type::Peak, 190.0, 1.4, rate, 4.0), body2(Biquad::Type::Peak, 440.0, 1.8, rate, 3.0);
    Biquad top(Biquad::Type::LowPass, 5500.0, 0.7, rate);
    for (float& x : out) x = 0.8f * top.Process(body2.Process(body1.Process(x)));
    // Muting with the fingers after the held time.
    std::size_t mute = StringsFrames(n.seconds, rate);
    // Runs only if the note is released before t60 cuts the buffer short; otherwise mute lies at
    // or past the end. After the 0.6 s tail the gain is down to e^-5, about 0.007.
    for (std::size_t i = mute; i < out.size(); ++i)
        out[i] *= static_cast<float>(std::exp(-static_cast<double>(i - mute) / (0.12 * rate)));
    FadeEdges(out, 0, StringsFrames(0.05, rate));
    return out;
}

Mono Pad(const NoteOn& n, Rng& rng, double rate) {
    Adsr env{1.2, 2.0, 0.75, 2.2};
    double v = n.velocity;
    Mono out(StringsFrames(env.Length(n.seconds), rate), 0.0f);
    Osc saws[3], sub;
    const double detune[3] = {-0.0046, 0.0, 0.0041};
    // Random start phases keep the detuned saws from starting aligned. These draws advance the
    // caller's generator, so reordering them changes the rendered sound.
    for (Osc& o : saws) o.phase = rng.Uniform();
    double lfoPhase = rng.Uniform();
    double cutoff = std::clamp(n.freq * (2.0 + 3.0 * v), 300.0, 3200.0);
    Biquad lp(Biquad::Type::LowPass, cutoff, 0.6, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Coefficients are refreshed once per 64 samples to save work, which is ample for a 0.17
        // Hz sweep. At 440 Hz and velocity 0.5 the cutoff is 1540 Hz and swings between 1155 and
        // 1925.
        if (i % 64 == 0) lp.Set(Biquad::Type::LowPass, cutoff * (1.0 + 0.25 * std::sin(kTau * (0.17 * t + lfoPhase))), 0.6, rate);
        double s = 0;
        for (int k = 0; k < 3; ++k) s += saws[k].Saw(n.freq * (1.0 + detune[k]), rate);
        s = s / 3.0 + 0.35 * sub.Sine(0.5 * n.freq, rate);
        out[i] = 0.6f * env.At(t, n.seconds) * lp.Process(static_cast<float>(s));
    }
    return out;
}

Mono Bowed(const NoteOn& n, Rng& rng, double rate) {
    Adsr env{0.35, 1.0, 0.85, 0.7};
    Mono out(StringsFrames(env.Length(n.seconds), rate), 0.0f);
    Osc saws[4], vib;
    const double detune[4] = {-0.0052, -0.0021, 0.0024, 0.0049};
    for (Osc& o : saws) o.phase = rng.Uniform();
    vib.phase = rng.Uniform();
    Biquad lp(Biquad::Type::LowPass, std::min(2600.0, n.freq * 8.0), 0.7, rate);
    Biquad formant(Biquad::Type::Peak, 1100.0, 1.2, rate, 4.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Vibrato is absent for the first 0.3 s, then grows linearly to 0.4% of pitch at 0.9 s; at
        // 0.6 s it is 0.2%.
        double depth = 0.004 * std::min(1.0, std::max(0.0, t - 0.3) / 0.6);
        double f = n.freq * (1.0 + depth * vib.Sine(5.1, rate));
        double s = 0;
        for (int k = 0; k < 4; ++k) s += saws[k].Saw(f * (1.0 + detune[k]), rate);
        out[i] = 0.3f * env.At(t, n.seconds) * formant.Process(lp.Process(static_cast<float>(s)));
    }
    return out;
}

Mono Flute(const NoteOn& n, Rng& rng, double rate) {
    Adsr env{0.07, 0.3, 0.85, 0.18};
    Mono out(StringsFrames(env.Length(n.seconds), rate), 0.0f);
    Osc tone, vib;
    vib.phase = rng.Uniform();
    // The cap holds the band centre below half the sample rate for very high notes.
    Biquad breath(Biquad::Type::BandPass, std::min(n.freq * 2.0, 0.4 * rate), 1.5, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double depth = 0.003 * std::min(1.0, std::max(0.0, t - 0.25) / 0.4);
        double f = n.freq * (1.0 + depth * vib.Sine(4.8, rate));
        // The phase is read before Sine advances it, and Sine's own result is discarded. Taking
        // all three partials from one phase keeps them locked together through the vibrato.
        double ph = kTau * tone.phase;
        tone.Sine(f, rate);
        double s = std::sin(ph) + 0.22 * std::sin(2.0 * ph) + 0.07 * std::sin(3.0 * ph);
        double chiff = std::exp(-t / 0.03);
        // Breath noise starts at 0.72 and settles towards 0.12; at 0.03 s it is about 0.34.
        s += (0.12 + 0.6 * chiff) * breath.Process(rng.Noise());
        out[i] = 0.5f * env.At(t, n.seconds) * static_cast<float>(s);
    }
    return out;
}

Mono Bass(const NoteOn& n, Rng& rng, double rate) {
    Adsr env{0.008, 0.5, 0.55, 0.15};
    Mono out(StringsFrames(env.Length(n.seconds), rate), 0.0f);
    Osc tone;
    tone.phase = 0.25 * rng.Uniform();
    OnePole soft(900.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double ph = kTau * tone.phase;
        tone.Sine(n.freq, rate);
        // Velocity affects only the upper partials here, not the output gain. At full velocity
        // bright starts at 0.65 and is about 0.33 after 0.08 s, heading for 0.15.
        double bright = 0.15 + 0.5 * n.velocity * std::exp(-t / 0.08);
        double s = std::sin(ph) + bright * std::sin(2.0 * ph) + 0.5 * bright * std::sin(3.0 * ph);
        out[i] = 0.7f * env.At(t, n.seconds) * soft.Lowpass(static_cast<float>(s));
    }
    return out;
}

}  // namespace soundgen
