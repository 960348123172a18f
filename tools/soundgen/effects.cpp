// Short, dry effects: footsteps on three grounds, item pick-up and loss, death, enemies, interface.
#include <algorithm>

#include "soundgen/catalog.h"
#include "soundgen/music_parts.h"

namespace soundgen::effects {

namespace {

constexpr float kEffectPeak = 0.63f;  // -4 dBFS
constexpr float kStepPeak = 0.5f;     // -6 dBFS
constexpr float kUiPeak = 0.4f;       // -8 dBFS

std::size_t Frames(double seconds, double rate) { return static_cast<std::size_t>(std::max(seconds, 0.0) * rate) + 1; }

Clip Finish(Mono m, double rate, float peak) {
    FadeEdges(m, Frames(0.0005, rate), std::min<std::size_t>(m.size() / 3, Frames(0.03, rate)));
    Normalize(m, peak, 0);
    Clip clip;
    clip.rate = rate;
    clip.audio.l = std::move(m);
    return clip;
}

// Many tiny random impulses through a band: the crunch of grass or the grains of sand.
void AddCrackle(Mono& out, std::size_t at, double seconds, double density, double lowHz, double highHz, double amp, Rng& rng, double rate) {
    Biquad low(Biquad::Type::HighPass, lowHz, 0.7, rate), high(Biquad::Type::LowPass, highHz, 0.7, rate);
    std::size_t n = Frames(seconds + 0.02, rate);
    for (std::size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double env = t < seconds ? std::pow(1.0 - t / seconds, 1.5) * std::min(1.0, t / 0.004) : 0.0;
        double impulse = rng.Chance(density * env / rate) ? rng.Noise() : 0.0;
        out[at + i] += static_cast<float>(amp) * high.Process(low.Process(static_cast<float>(impulse + 0.08 * env * rng.Noise())));
    }
}

void AddThump(Mono& out, std::size_t at, double hz, double amp, double tau, double rate) {
    double phase = 0;
    for (std::size_t i = 0; at + i < out.size() && i < Frames(8 * tau, rate); ++i) {
        double t = static_cast<double>(i) / rate;
        phase += hz * (1.0 + 0.8 * std::exp(-t / 0.01)) / rate;
        out[at + i] += static_cast<float>(amp * std::exp(-t / tau) * std::sin(kTau * phase) * std::min(1.0, t / 0.002));
    }
}

// Noise through a band that sweeps from `fromHz` to `toHz`, under a window.
void AddSweep(Mono& out, std::size_t at, double seconds, double fromHz, double toHz, double q, double amp, Rng& rng, double rate) {
    Biquad band;
    std::size_t n = Frames(seconds, rate);
    for (std::size_t i = 0; i < n && at + i < out.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        if (i % 32 == 0) band.Set(Biquad::Type::BandPass, fromHz * std::pow(toHz / fromHz, u), q, rate);
        out[at + i] += static_cast<float>(amp) * Window(u, 1.0, 0.2, 0.5) * band.Process(rng.Noise());
    }
}

void AddTone(Mono& out, std::size_t at, Voice voice, double midi, double seconds, float velocity, float gain, Rng& rng, double rate) {
    MixInto(out, voice(NoteOn{MidiToHz(midi), seconds, velocity}, rng, rate), at, gain);
}

}  // namespace

// Ground type 1: grass. A soft heel and a crunch of blades, then the toe.
Clip StepGrass(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.32, c.rate), 0.0f);
    double toe = rng.Range(0.07, 0.11);
    AddThump(out, 0, rng.Range(70, 95), 0.2, 0.025, c.rate);
    AddCrackle(out, 0, rng.Range(0.08, 0.12), 2500, 1200, 7000, 0.9, rng, c.rate);
    AddCrackle(out, Frames(toe, c.rate), rng.Range(0.07, 0.1), 1800, 1500, 8000, 0.6, rng, c.rate);
    AddSweep(out, 0, 0.16, 5000, 2500, 0.8, 0.08, rng, c.rate);
    return Finish(out, c.rate, kStepPeak * rng.Range(0.85, 1.0));
}

// Ground type 2: sand and soft earth. A muffled press and a slide of grains.
Clip StepSand(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.36, c.rate), 0.0f);
    double toe = rng.Range(0.08, 0.12);
    AddThump(out, 0, rng.Range(60, 80), 0.3, 0.035, c.rate);
    AddCrackle(out, 0, rng.Range(0.12, 0.16), 6000, 300, 2200, 0.8, rng, c.rate);
    AddCrackle(out, Frames(toe, c.rate), rng.Range(0.1, 0.15), 5000, 400, 2600, 0.55, rng, c.rate);
    AddSweep(out, Frames(0.01, c.rate), 0.22, 1600, 700, 0.7, 0.12, rng, c.rate);
    return Finish(out, c.rate, kStepPeak * rng.Range(0.85, 1.0));
}

// Ground type 3: hard ground and wooden boards. A knock with the hollow ring of the planks.
Clip StepWood(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.3, c.rate), 0.0f);
    double toe = rng.Range(0.05, 0.08), body = rng.Range(200, 280);
    for (int part = 0; part < 2; ++part) {
        std::size_t at = part ? Frames(toe, c.rate) : 0;
        double a = part ? 0.45 : 1.0;
        AddThump(out, at, rng.Range(95, 120), 0.3 * a, 0.025, c.rate);
        AddMode(out, at, body * rng.Range(0.97, 1.03), 0.35 * a, 0.04, c.rate);
        AddMode(out, at, body * 2.31, 0.3 * a, 0.025, c.rate);
        AddMode(out, at, body * 3.9, 0.2 * a, 0.015, c.rate);
        AddMode(out, at, body * 6.3, 0.1 * a, 0.008, c.rate);
        AddCrackle(out, at, 0.008, 6000, 2500, 9000, 0.5 * a, rng, c.rate);
    }
    return Finish(out, c.rate, kStepPeak * rng.Range(0.85, 1.0));
}

// An item taken: a rising arpeggio of bright bells and a shimmer.
Clip ItemGetChime(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(1.6, c.rate), 0.0f);
    const double roots[] = {79, 81, 84};
    double root = roots[rng.Int(0, 2)];
    const int steps[] = {0, 4, 7, 12, 16};
    for (int k = 0; k < 5; ++k) AddTone(out, Frames(0.055 * k, c.rate), MusicBox, root + steps[k], 0.3, 0.8f, k == 4 ? 1.0f : 0.7f, rng, c.rate);
    for (int k = 0; k < 14; ++k)
        AddMode(out, Frames(0.2 + 0.04 * k + 0.02 * rng.Uniform(), c.rate), rng.Range(4000, 9000), 0.06, 0.05, c.rate);
    // Short and dry: the bars are let ring for a moment only.
    for (std::size_t i = Frames(0.35, c.rate); i < out.size(); ++i)
        out[i] *= static_cast<float>(std::exp(-(static_cast<double>(i) / c.rate - 0.35) / 0.3));
    return Finish(out, c.rate, kEffectPeak);
}

// An item taken: a quick pentatonic run on vibraphone bars up to a held fifth.
Clip ItemGetSparkle(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(1.4, c.rate), 0.0f);
    Scale scale = scales::PentatonicMajor(72 + rng.Int(0, 2) * 2);
    for (int k = 0; k < 7; ++k) AddTone(out, Frames(0.035 * k, c.rate), Vibes, scale.Midi(k), 0.15, 0.7f, 0.5f, rng, c.rate);
    AddTone(out, Frames(0.26, c.rate), SmallBell, scale.Midi(10), 0.6, 0.8f, 0.6f, rng, c.rate);
    AddTone(out, Frames(0.26, c.rate), SmallBell, scale.Midi(8), 0.6, 0.8f, 0.4f, rng, c.rate);
    return Finish(out, c.rate, kEffectPeak);
}

// An item lost: three falling notes, each sagging, and air rushing away.
Clip ItemLostFall(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(1.5, c.rate), 0.0f);
    const double notes[] = {79, 75, 70};
    for (int k = 0; k < 3; ++k) {
        Mono tone = Vibes(NoteOn{MidiToHz(notes[k]), 0.25, 0.7f}, rng, c.rate);
        // Resample the bar a little slower as it rings, so the pitch sags.
        Mono sag(tone.size(), 0.0f);
        double pos = 0;
        for (std::size_t i = 0; i < sag.size() && pos < static_cast<double>(tone.size() - 1); ++i) {
            std::size_t j = static_cast<std::size_t>(pos);
            double f = pos - static_cast<double>(j);
            sag[i] = static_cast<float>(tone[j] * (1 - f) + tone[j + 1] * f);
            pos += 1.0 - 0.06 * std::min(1.0, static_cast<double>(i) / (0.4 * c.rate));
        }
        MixInto(out, sag, Frames(0.16 * k, c.rate), 0.7f);
    }
    AddSweep(out, 0, 0.9, 3000, 250, 1.5, 0.25, rng, c.rate);
    return Finish(out, c.rate, kEffectPeak);
}

// An item lost: a sigh of a tone gliding down an octave with a wobble.
Clip ItemLostSigh(const Context& c) {
    Rng rng(c.seed);
    double seconds = 0.9;
    Mono out(Frames(seconds + 0.1, c.rate), 0.0f);
    double phase = 0, start = MidiToHz(76 + rng.Int(0, 3));
    for (std::size_t i = 0; i < Frames(seconds, c.rate); ++i) {
        double t = static_cast<double>(i) / c.rate, u = t / seconds;
        double f = start * std::pow(0.5, u * u) * (1.0 + 0.02 * std::sin(kTau * 7.0 * t));
        phase += f / c.rate;
        out[i] = Window(t, seconds, 0.03, 0.4) * static_cast<float>(std::sin(kTau * phase) + 0.3 * std::sin(2 * kTau * phase));
    }
    AddSweep(out, 0, seconds, 1800, 400, 1.0, 0.2, rng, c.rate);
    return Finish(out, c.rate, kEffectPeak * 0.6f);
}

// The player's death: a deep blow, a dissonant chord falling away, and a low bell.
Clip Death(const Context& c) {
    Rng rng(c.seed);
    double seconds = 3.2;
    Mono out(Frames(seconds, c.rate), 0.0f);
    AddThump(out, 0, 45, 1.0, 0.5, c.rate);
    AddSweep(out, 0, 1.2, 1200, 80, 0.8, 0.5, rng, c.rate);
    const double chord[] = {60, 66, 71};
    Biquad close;
    Osc saws[3];
    for (std::size_t i = 0; i < Frames(2.6, c.rate); ++i) {
        double t = static_cast<double>(i) / c.rate;
        if (i % 32 == 0) close.Set(Biquad::Type::LowPass, 3000.0 * std::exp(-t / 0.7) + 120.0, 0.9, c.rate);
        double s = 0;
        for (int k = 0; k < 3; ++k) s += saws[k].Saw(MidiToHz(chord[k] - 12.0 * t / 2.6), c.rate);
        out[i] += 0.25f * Window(t, 2.6, 0.02, 1.2) * close.Process(static_cast<float>(s));
    }
    Biquad dark(Biquad::Type::LowPass, 1200.0, 0.7, c.rate);
    Mono bell = Bell(NoteOn{MidiToHz(36), 3.0, 0.5f}, rng, c.rate);
    for (float& x : bell) x = dark.Process(x);
    MixInto(out, bell, Frames(0.3, c.rate), 0.5f);
    return Finish(out, c.rate, kEffectPeak);
}

// The monster falling: a rush of air down and a heavy thud.
Clip MonsterFall(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(1.6, c.rate), 0.0f);
    AddSweep(out, 0, 0.8, 2500, 300, 1.2, 0.6, rng, c.rate);
    AddThump(out, Frames(0.75, c.rate), 55, 1.0, 0.18, c.rate);
    AddCrackle(out, Frames(0.75, c.rate), 0.25, 2000, 200, 3000, 0.6, rng, c.rate);
    return Finish(out, c.rate, kEffectPeak);
}

// Design notes for the enemy loops: as the music, they are made periodic (whole cycles of every
// oscillator and modulator per loop, noise through a filter that starts warm), so that the looping
// source never clicks however long the enemy stays near.
namespace {

Clip EnemyLoop(double seconds, double growlHz, double breaths, double chatter, Rng& rng, double rate) {
    PieceSettings s;
    s.bpm = 60;
    s.beats = seconds;
    s.tailSeconds = 1.5;
    s.reverb = {0.8, 0.5, 0.01, 0.0, 200.0};
    s.peak = kEffectPeak;
    s.rms = DbToGain(-16);
    Arrangement a(s, rate);
    std::size_t frames = a.loopFrames();
    Stereo growl = Drone(frames, rate, {{growlHz, 1.0, 0.0, 0.7, 0.7}, {growlHz * 1.5, 0.4, 0.0, 0.5, 1.1}, {growlHz * 8.03, 0.06, 0.0, 0.0, 3.0}}, rng);
    // Breathing: noise in the voice's band, swelling a whole number of times per loop.
    Mono breath(frames, 0.0f);
    Biquad band(Biquad::Type::BandPass, 1400.0, 1.2, rate);
    double breathHz = LoopFrequency(breaths / seconds, seconds);
    Mono white(frames);
    for (float& x : white) x = rng.Noise();
    for (std::size_t i = frames - Frames(0.2, rate); i < frames; ++i) band.Process(white[i]);
    for (std::size_t i = 0; i < frames; ++i) {
        double phase = breathHz * static_cast<double>(i) / rate;
        double swell = std::pow(0.5 - 0.5 * std::cos(kTau * phase), 2.0);
        breath[i] = static_cast<float>(0.6 * swell) * band.Process(white[i]);
    }
    a.Add(growl, 0, 0.5f, 0.3f);
    a.Add(breath, 0, 1.0f, 0.0f, 0.3f);
    for (int k = 0; k < static_cast<int>(chatter * seconds); ++k) {
        NoteOn tooth{rng.Range(1800, 2600), 0.05, 0.8f};
        a.Add(WoodBlock(tooth, rng, rate), static_cast<std::size_t>(rng.Uniform() * static_cast<double>(frames)), 0.25f, 0.0f, 0.3f);
    }
    Stereo both = a.Finish();
    Clip clip;
    clip.rate = rate;
    clip.audio.l.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) clip.audio.l[i] = 0.5f * (both.l[i] + both.r[i]);
    Normalize(clip.audio.l, kEffectPeak, DbToGain(-16));
    return clip;
}

}  // namespace

Clip EnemyGrowl(const Context& c) {
    Rng rng(c.seed);
    return EnemyLoop(6.0, 49.0, 3, 0.0, rng, c.rate);
}

Clip EnemyChatter(const Context& c) {
    Rng rng(c.seed);
    return EnemyLoop(5.0, 65.4, 2, 3.0, rng, c.rate);
}

// An enemy hit: a crack, a thump and a shriek that falls away.
Clip EnemyHitShriek(const Context& c) {
    Rng rng(c.seed);
    double seconds = 1.1;
    Mono out(Frames(seconds + 0.1, c.rate), 0.0f);
    AddCrackle(out, 0, 0.03, 20000, 800, 6000, 1.0, rng, c.rate);
    AddThump(out, 0, 80, 0.6, 0.08, c.rate);
    double phase = 0;
    for (std::size_t i = Frames(0.02, c.rate); i < Frames(seconds, c.rate); ++i) {
        double t = static_cast<double>(i) / c.rate - 0.02, u = t / (seconds - 0.02);
        double f = 1300.0 * std::pow(0.4, u) * (1.0 + 0.04 * std::sin(kTau * 9.0 * t));
        phase += f / c.rate;
        double s = std::sin(kTau * phase) + 0.5 * std::sin(2 * kTau * phase + 0.3) + 0.25 * std::sin(3 * kTau * phase);
        out[i] += 0.4f * Window(t, seconds - 0.02, 0.02, 0.5) * static_cast<float>(s);
    }
    return Finish(out, c.rate, kEffectPeak);
}

// An enemy hit: a crack and a low roar through a closing mouth.
Clip EnemyHitRoar(const Context& c) {
    Rng rng(c.seed);
    double seconds = 1.2;
    Mono out(Frames(seconds + 0.1, c.rate), 0.0f);
    AddCrackle(out, 0, 0.04, 16000, 600, 5000, 1.0, rng, c.rate);
    Osc saw;
    Biquad mouth, body(Biquad::Type::Peak, 700.0, 2.0, c.rate, 6.0);
    for (std::size_t i = 0; i < Frames(seconds, c.rate); ++i) {
        double t = static_cast<double>(i) / c.rate, u = t / seconds;
        if (i % 32 == 0) mouth.Set(Biquad::Type::LowPass, 2600.0 * std::pow(0.2, u), 1.5, c.rate);
        double f = 170.0 * std::pow(0.55, u) * (1.0 + 0.05 * rng.Noise());
        float s = static_cast<float>(saw.Saw(f, c.rate) + 0.3 * rng.Noise());
        out[i] += 0.5f * Window(t, seconds, 0.03, 0.5) * body.Process(mouth.Process(s));
    }
    return Finish(out, c.rate, kEffectPeak);
}

// Interface: moving between choices (a soft tick), confirming (two notes up), going back (two down).
Clip UiMove(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.06, c.rate), 0.0f);
    AddMode(out, 0, 2200, 0.6, 0.007, c.rate);
    AddMode(out, 0, 1100, 0.4, 0.005, c.rate);
    AddCrackle(out, 0, 0.002, 20000, 3000, 12000, 0.3, rng, c.rate);
    return Finish(out, c.rate, kUiPeak);
}

Clip UiConfirm(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.3, c.rate), 0.0f);
    AddMode(out, 0, MidiToHz(88), 0.7, 0.05, c.rate);
    AddMode(out, 0, MidiToHz(88) * 3.0, 0.08, 0.02, c.rate);
    AddMode(out, Frames(0.055, c.rate), MidiToHz(95), 0.8, 0.07, c.rate);
    AddMode(out, Frames(0.055, c.rate), MidiToHz(95) * 3.0, 0.08, 0.02, c.rate);
    return Finish(out, c.rate, kUiPeak);
}

Clip UiBack(const Context& c) {
    Rng rng(c.seed);
    Mono out(Frames(0.3, c.rate), 0.0f);
    AddMode(out, 0, MidiToHz(83), 0.7, 0.05, c.rate);
    AddMode(out, Frames(0.06, c.rate), MidiToHz(76), 0.7, 0.07, c.rate);
    return Finish(out, c.rate, kUiPeak * 0.9f);
}

}  // namespace soundgen::effects
