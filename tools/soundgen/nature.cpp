// Textures and creatures: periodic wind and drones, running water, and animal calls.
//
// Design notes: a texture that must loop is computed from a periodic input (noise drawn once for the
// loop's frames and read by index; modulators with whole numbers of cycles per loop). Its filters
// are first run over the last half second of that input and only then over the whole loop, so they
// enter the first frame in the state they leave the last one in: the output is periodic too.
#include "soundgen/nature.h"

#include <algorithm>

#include "soundgen/instruments.h"

namespace soundgen {

namespace {

// Synthesises looping ambient beds and one-shot animal calls as sample buffers, with the
// randomness taken from the caller's Rng. Wind, Drone and Stream describe one frame as a step
// function of the frame index and hand it to Cyclic, which makes the result join end to start. The
// calls size a buffer with NatureFrames, which adds one frame so that even a zero length is not
// empty, and then add syllables, decaying modes or filtered noise into it. Rng draws are consumed
// in sequence, so adding or moving one changes every later sound made from the same generator.
std::size_t NatureFrames(double seconds, double rate) { return static_cast<std::size_t>(std::max(seconds, 0.0) * rate) + 1; }

// Runs step over the last warm frames, throws that output away, then runs it again from frame 0
// and keeps it. This works when step depends on nothing but the index and its own filter or
// oscillator state; drawing fresh random numbers inside it would give the two passes different
// input and break the seam.
template <class Step>
Mono Cyclic(std::size_t frames, std::size_t warm, Step step) {
    Mono out(frames, 0.0f);
    // A loop shorter than the warm-up is run through once in full; without the clamp, frames -
    // warm would wrap around, being unsigned.
    warm = std::min(warm, frames);
    for (std::size_t i = frames - warm; i < frames; ++i) step(i);
    for (std::size_t i = 0; i < frames; ++i) out[i] = step(i);
    return out;
}

// Drawn in full before filtering, so that both passes of Cyclic read the same samples.
Mono WhiteNoise(std::size_t frames, Rng& rng) {
    Mono out(frames);
    for (float& x : out) x = rng.Noise();
    return out;
}

// A slow modulator in [-1, 1]: three sines with whole cycles per loop and random phases.
struct Swell {
    double hz[3], phase[3];
    Swell(double pace, double seconds, Rng& rng) {
        const double base[3] = {0.047, 0.113, 0.29};
        // Rounding to whole cycles makes At give the same value at t and t + seconds, so callers
        // may shift t freely, even below zero.
        for (int k = 0; k < 3; ++k) hz[k] = LoopFrequency(base[k] * pace, seconds), phase[k] = rng.Uniform();
    }
    double At(double t) const {
        // The weights add up to 1, which keeps the sum within -1 and 1; Wind relies on this for
        // its loudness and sweep limits.
        return 0.55 * std::sin(kTau * (hz[0] * t + phase[0])) + 0.3 * std::sin(kTau * (hz[1] * t + phase[1])) +
               0.15 * std::sin(kTau * (hz[2] * t + phase[2]));
    }
};

// A sine-ish syllable gliding from f0 to f1 (Hz), with vibrato, shaped by a smooth window.
void AddSyllable(Mono& out, std::size_t at, double f0, double f1, double seconds, double amp, double rate,
                 double vibratoHz = 0.0, double vibratoDepth = 0.0, double harmonic = 0.12) {
    // Phase is accumulated frame by frame because the frequency moves; computing it as frequency
    // times time would bend the glide away from f0 and f1. The syllable is added to what is
    // already there and cut off at the end of the buffer. The length must be above zero, as u
    // divides by it.
    double phase = 0;
    std::size_t n = NatureFrames(seconds, rate);
    for (std::size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate, u = t / seconds;
        // The vibrato depth is a fraction of the pitch: 0.04 sways it by 4 percent either way.
        double f = (f0 + (f1 - f0) * u) * (1.0 + vibratoDepth * std::sin(kTau * vibratoHz * t));
        phase += f / rate;
        double s = std::sin(kTau * phase) + harmonic * std::sin(2.0 * kTau * phase);
        out[at + i] += static_cast<float>(amp * s) * Window(t, seconds, 0.3 * seconds, 0.4 * seconds);
    }
}

}  // namespace

Stereo Wind(std::size_t frames, double rate, const WindStyle& style, Rng& rng) {
    double seconds = static_cast<double>(frames) / rate;
    // One swell serves both channels, while each channel draws its own noise: the gusts belong
    // together but the grain of the sound is wide.
    Swell swell(style.pace, seconds, rng);
    Stereo out;
    for (int side = 0; side < 2; ++side) {
        Mono white = WhiteNoise(frames, rng), grains = WhiteNoise(frames, rng);
        PinkNoise pink(rate);
        BrownNoise brown;
        Biquad band, howl, rumble(Biquad::Type::LowPass, 150.0, 0.7, rate), sand(Biquad::Type::HighPass, 4500.0, 0.7, rate);
        // The right channel follows the same gust 0.4 seconds after the left, so the wind seems to
        // travel across.
        double lag = side ? 0.4 : 0.0;
        auto step = [&](std::size_t i) {
            double t = static_cast<double>(i) / rate, g = swell.At(t - lag);
            // Coefficients are renewed every 32 frames to save work, as the swell moves far more
            // slowly. Frame 0 is a multiple of 32, so the kept pass starts on its own settings
            // rather than those left from the end of the loop.
            if (i % 32 == 0) {
                // Spread counts octaves: at 1, the band moves from half the centre to twice the
                // centre as g goes from -1 to 1.
                band.Set(Biquad::Type::BandPass, style.centre * std::pow(2.0, style.spread * g), style.q, rate);
                howl.Set(Biquad::Type::BandPass, style.centre * 2.6 * std::pow(2.0, 0.8 * style.spread * g), 16.0, rate);
            }
            // Level is 1 at the top of a gust and falls exponentially below it: with a gust of 0.9
            // and g at -1 it is exp(-2.88), about 0.06.
            double level = std::exp(style.gust * 1.6 * (g - 1.0));
            float p = pink.Process(white[i]);
            double s = 2.0 * level * band.Process(p);
            // The layers follow the gust with different powers of level. At a level of 0.25 the
            // rumble's factor is still 0.5, while the whistle's is 0.06, so lulls keep their depth
            // and the howl comes out in strong gusts.
            s += style.rumble * std::sqrt(level) * rumble.Process(brown.Process(white[i]));
            s += style.whistle * level * level * 5.0 * howl.Process(p);
            // Only samples near full scale pass as grains. The threshold drops from almost 1 to
            // 0.98 as level rises to 1, so grains grow denser with the wind.
            float grain = std::fabs(grains[i]) > 1.0f - static_cast<float>(0.02 * level) ? grains[i] : 0.0f;
            s += style.hiss * std::pow(level, 1.5) * sand.Process(grain + 0.15f * white[i]);
            return static_cast<float>(s);
        };
        (side ? out.r : out.l) = Cyclic(frames, NatureFrames(0.5, rate), step);
    }
    return out;
}

Stereo Drone(std::size_t frames, double rate, const std::vector<DroneVoice>& voices, Rng& rng) {
    double seconds = static_cast<double>(frames) / rate;
    Stereo out(frames);
    for (const DroneVoice& v : voices) {
        for (int copy = 0; copy < 2; ++copy) {
            // The second copy is detuned by the voice's beat, so the pair slowly swells and
            // cancels. Both pitches are fitted to the loop, so for long loops the beat is close to
            // the requested one, and for short ones it is coarser.
            double hz = LoopFrequency(v.hz + (copy ? v.beat : 0.0), seconds);
            // All the draws are made whether or not the voice uses its filter, so changing a
            // voice's brightness leaves the random values of the later voices alone.
            double swellHz = LoopFrequency(0.03 + 0.05 * rng.Uniform(), seconds), swellPhase = rng.Uniform();
            double sweepHz = LoopFrequency(0.02 + 0.04 * rng.Uniform(), seconds), sweepPhase = rng.Uniform();
            Osc osc;
            osc.phase = rng.Uniform();
            Biquad lp;
            auto step = [&](std::size_t i) {
                double t = static_cast<double>(i) / rate;
                // The level moves between 0.65 and 1, so a voice never drops out.
                double level = 1.0 - 0.35 * (0.5 + 0.5 * std::sin(kTau * (swellHz * t + swellPhase)));
                if (v.brightness <= 0) return static_cast<float>(level * osc.Sine(hz, rate));
                if (i % 32 == 0) {
                    double open = 0.5 + 0.5 * std::sin(kTau * (sweepHz * t + sweepPhase));
                    // The cutoff follows the pitch: at 100 Hz with a brightness of 0.25 it sweeps
                    // from 150 to 350 Hz.
                    lp.Set(Biquad::Type::LowPass, hz * (1.5 + 8.0 * v.brightness * open), 0.9, rate);
                }
                return static_cast<float>(level) * lp.Process(osc.Saw(hz, rate));
            };
            // A plain sine has no filter to settle, and its whole number of cycles already closes
            // the loop, so it needs no warm-up.
            Mono voice = Cyclic(frames, v.brightness > 0 ? NatureFrames(0.5, rate) : 0, step);
            MixInto(out, voice, 0, static_cast<float>(0.5 * v.amp), static_cast<float>(v.pan + (copy ? 0.3 : -0.3)));
        }
    }
    return out;
}

Stereo Stream(std::size_t frames, double rate, double bubblesPerSecond, Rng& rng) {
    double seconds = static_cast<double>(frames) / rate;
    Swell swell(0.7, seconds, rng);
    Stereo out;
    for (int side = 0; side < 2; ++side) {
        Mono white = WhiteNoise(frames, rng);
        PinkNoise pink(rate);
        Biquad low(Biquad::Type::LowPass, 700.0, 0.7, rate), splash(Biquad::Type::BandPass, 2600.0, 0.9, rate);
        auto step = [&](std::size_t i) {
            // The offset puts the right channel 0.7 seconds ahead in the shared swell, so the two
            // sides do not surge together.
            double g = swell.At(static_cast<double>(i) / rate + side * 0.7);
            float p = pink.Process(white[i]);
            return static_cast<float>((0.9 + 0.2 * g) * low.Process(p) + (0.35 + 0.2 * g) * splash.Process(p));
        };
        (side ? out.r : out.l) = Cyclic(frames, NatureFrames(0.3, rate), step);
    }
    // Bubbles: a pitch that rises as the bubble closes, dying within a few tens of milliseconds.
    Stereo bubbles(frames + NatureFrames(0.5, rate));
    // The count is rounded down, so a very short loop or a low rate can have no bubbles at all.
    std::size_t count = static_cast<std::size_t>(bubblesPerSecond * seconds);
    for (std::size_t b = 0; b < count; ++b) {
        // Pitches lie between about 355 and 1,780 Hz, and lower bubbles last longer: tau runs from
        // about 23 ms down to 7 ms. The longest bubble, seven tau, is about 0.16 seconds and so
        // fits the half second of room past the loop.
        double f0 = std::pow(10.0, 2.55 + 0.7 * rng.Uniform()), tau = 0.003 + 0.012 * (600.0 / f0);
        Mono bubble(NatureFrames(7.0 * tau, rate), 0.0f);
        double phase = 0;
        for (std::size_t i = 0; i < bubble.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            // The pitch is 35 percent higher after one tau and keeps rising while the sound
            // decays.
            phase += f0 * (1.0 + 0.35 * t / tau) / rate;
            // The ramp over the first half millisecond softens the onset.
            bubble[i] = static_cast<float>(std::exp(-t / tau) * std::sin(kTau * phase) * std::min(1.0, t / 0.0005));
        }
        std::size_t at = static_cast<std::size_t>(rng.Uniform() * static_cast<double>(frames));
        MixInto(bubbles, bubble, at, rng.Range(0.05, 0.3) * static_cast<float>(std::sqrt(600.0 / f0)), rng.Range(-0.8, 0.8));
    }
    // Folding must come before the mix: it brings tails that ring past the loop's end back to its
    // start, where they would otherwise be lost.
    FoldLoop(bubbles, frames);
    MixInto(out, bubbles, 0, 1.0f);
    return out;
}

// Each kind moves the cursor t past its own syllables, and the buffer is trimmed to it at the end.
// The longest case, a warble of ten syllables, ends near 1.5 seconds, within the two seconds
// reserved.
Mono BirdCall(Bird kind, double pitch, Rng& rng, double rate) {
    Mono out(NatureFrames(2.0, rate), 0.0f);
    double t = 0.02;
    auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * rate); };
    switch (kind) {
        case Bird::Trill: {
            int n = rng.Int(8, 14);
            double gap = rng.Range(0.04, 0.055), len = rng.Range(0.022, 0.03);
            for (int k = 0; k < n; ++k, t += gap) {
                // The arc makes the trill swell and fade: of eight notes the first has an
                // amplitude of about 0.44 and the middle ones about 0.99. The longest note, 30 ms,
                // is shorter than the smallest gap, so notes stay separate.
                double arc = std::sin(kPi * (k + 0.5) / n);
                AddSyllable(out, at(t), pitch * 5200, pitch * 4100, len, 0.3 + 0.7 * arc, rate);
            }
            break;
        }
        case Bird::Whistle:
            AddSyllable(out, at(t), pitch * 3300, pitch * 3150, 0.28, 1.0, rate, 0, 0, 0.05);
            AddSyllable(out, at(t + 0.4), pitch * 2700, pitch * 2480, 0.34, 0.85, rate, 0, 0, 0.05);
            t += 0.8;
            break;
        case Bird::Warble: {
            int n = rng.Int(6, 10);
            double f = pitch * rng.Range(2600, 3600);
            for (int k = 0; k < n; ++k) {
                double len = rng.Range(0.05, 0.11), next = pitch * rng.Range(2200, 4300);
                AddSyllable(out, at(t), f, next, len, rng.Range(0.5, 1.0), rate, 28.0, 0.04);
                // The next syllable starts on the pitch where this one ended, which joins the
                // leaps into one line.
                f = next;
                t += len + rng.Range(0.01, 0.035);
            }
            break;
        }
        case Bird::Coo: {
            const double lengths[3] = {0.26, 0.2, 0.5};
            for (double len : lengths) {
                AddSyllable(out, at(t), pitch * 500, pitch * 470, len, 1.0, rate, 0, 0, 0.25);
                t += len + 0.09;
            }
            break;
        }
        case Bird::Chip: {
            int n = rng.Int(1, 3);
            for (int k = 0; k < n; ++k, t += rng.Range(0.08, 0.12)) AddSyllable(out, at(t), pitch * 2600, pitch * 6400, 0.014, 1.0, rate);
            break;
        }
        case Bird::Cascade: {
            double f = pitch * 5000, len = 0.07;
            for (int k = 0; k < 10; ++k) {
                // Each syllable falls 7 percent to the pitch where the next begins, so ten of them
                // go from 5,000 to about 2,420 Hz at a pitch of 1, getting shorter and softer.
                AddSyllable(out, at(t), f, f * 0.93, len, 1.0 - 0.05 * k, rate);
                t += len + 0.02;
                f *= 0.93;
                len *= 0.93;
            }
            break;
        }
    }
    // Keeps a tenth of a second after the cursor; the minimum stops the resize from lengthening
    // the buffer.
    out.resize(std::min(out.size(), at(t + 0.1)));
    return out;
}

Mono CricketChirp(double hz, int pulses, Rng& rng, double rate) {
    Mono out(NatureFrames(0.04 * pulses + 0.05, rate), 0.0f);
    for (int k = 0; k < pulses; ++k) {
        double f = hz * (1.0 + 0.01 * rng.Noise());
        // Pulses of 16 ms start every 38 ms, leaving 22 ms of silence between them; the buffer
        // allows 40 ms for each, so the last one fits.
        AddSyllable(out, static_cast<std::size_t>((0.005 + 0.038 * k) * rate), f, f * 0.985, 0.016, 1.0, rate, 0, 0, 0.2);
    }
    return out;
}

Mono CicadaSwell(double seconds, double hz, Rng& rng, double rate) {
    Mono out(NatureFrames(seconds, rate), 0.0f);
    Biquad band(Biquad::Type::BandPass, hz, 3.0, rate), upper(Biquad::Type::BandPass, hz * 1.6, 4.0, rate);
    // The rasp comes from pulsing the noise 140 to 200 times a second; squaring the modulator
    // below narrows each pulse, as a half-way value of 0.5 becomes 0.25.
    double pulse = 140.0 + 60.0 * rng.Uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double am = 0.5 + 0.5 * std::sin(kTau * pulse * t);
        float n = rng.Noise();
        out[i] = static_cast<float>(am * am) * Window(t, seconds, 0.3 * seconds, 0.35 * seconds) *
                 (band.Process(n) + 0.5f * upper.Process(n));
    }
    return out;
}

Mono FrogCroak(double hz, Rng& rng, double rate) {
    int pulses = rng.Int(9, 14);
    // The croak is a train of separate clicks 33 to 45 ms apart, strongest in the middle. The
    // higher modes get shorter decays, so each click starts bright and ends on hz.
    double gap = 1.0 / rng.Range(22, 30), length = pulses * gap;
    Mono out(NatureFrames(length + 0.05, rate), 0.0f);
    for (int k = 0; k < pulses; ++k) {
        double arc = std::sin(kPi * (k + 0.5) / pulses);
        std::size_t at = static_cast<std::size_t>(k * gap * rate);
        AddMode(out, at, hz, 0.8 * arc, 0.008, rate);
        AddMode(out, at, hz * 2.7, 0.35 * arc, 0.004, rate);
        AddMode(out, at, hz * 4.1, 0.15 * arc, 0.002, rate);
    }
    return out;
}

Mono OwlHoot(double hz, int hoots, Rng& rng, double rate) {
    Mono out(NatureFrames(0.65 * hoots + 0.3, rate), 0.0f);
    double t = 0.02;
    Biquad breath(Biquad::Type::BandPass, hz * 2.0, 2.0, rate);
    for (int k = 0; k < hoots; ++k) {
        double len = k == 0 ? 0.42 : 0.3, phase = 0;
        for (std::size_t i = 0; i < NatureFrames(len, rate); ++i) {
            double u = static_cast<double>(i) / rate / len;
            // The pitch rises by 5 percent to the middle of the hoot and comes back; phase
            // restarts with each hoot, where the window hides the jump.
            phase += hz * (1.0 + 0.05 * std::sin(kPi * u)) / rate;
            float w = Window(u * len, len, 0.35 * len, 0.45 * len);
            std::size_t j = static_cast<std::size_t>(t * rate) + i;
            if (j < out.size()) out[j] += w * static_cast<float>(std::sin(kTau * phase) + 0.15 * breath.Process(rng.Noise()));
        }
        // The first hoot is longer and followed by a longer rest than the others.
        t += len + (k == 0 ? 0.3 : 0.18);
    }
    return out;
}

Mono FlyBuzz(double seconds, double hz, Rng& rng, double rate) {
    Mono out(NatureFrames(seconds, rate), 0.0f);
    Osc saw;
    Biquad band(Biquad::Type::BandPass, 700.0, 0.8, rate), high(Biquad::Type::HighPass, 250.0, 0.7, rate);
    OnePole wander(4.0, rate);
    double drift = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Smoothing noise at 4 Hz leaves a slow, irregular wander, which the next line turns into
        // a change of pitch.
        drift = wander.Lowpass(rng.Noise());
        double f = hz * (1.0 + 0.8 * drift);
        // It comes close and goes away again: loud and a little higher in the middle.
        double near = std::sin(kPi * t / seconds);
        out[i] = static_cast<float>(near * near) * high.Process(band.Process(saw.Saw(f * (0.97 + 0.06 * near), rate)));
    }
    return out;
}

Mono CowBell(double hz, Rng& rng, double rate) {
    Mono out(NatureFrames(2.0, rate), 0.0f);
    // The clapper strikes two or three times as the bell swings.
    int strikes = rng.Int(2, 3);
    double t = 0;
    for (int k = 0; k < strikes; ++k) {
        std::size_t at = static_cast<std::size_t>(t * rate);
        double a = k == 0 ? 1.0 : rng.Range(0.35, 0.7);
        // The partials are not whole multiples of hz, which gives the clank of metal, and the
        // higher ones decay sooner. Later strikes are weaker and add to the ring still sounding.
        AddMode(out, at, hz, 0.6 * a, 0.35, rate);
        AddMode(out, at, hz * 1.48, 0.45 * a, 0.25, rate);
        AddMode(out, at, hz * 2.42, 0.25 * a, 0.12, rate);
        AddMode(out, at, hz * 3.14, 0.12 * a, 0.06, rate);
        t += rng.Range(0.14, 0.3);
    }
    // The start gets no fade because the first strike lands on frame 0; the end is faded so that
    // the remaining ring is not cut off.
    FadeEdges(out, 0, NatureFrames(0.3, rate));
    return out;
}

}  // namespace soundgen
