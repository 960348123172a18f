// Instrument voices: each renders one note (mono, starting at rest) from a frequency, a held time and
// a velocity. The note's tail may ring well past the held time.
#pragma once

#include "soundgen/dsp.h"

namespace soundgen {

struct NoteOn {
    double freq = 440.0;   // Hz
    double seconds = 0.5;  // held time; decaying voices ignore it or use it for their damper
    float velocity = 0.8f;  // 0..1: louder and brighter
};

using Voice = Mono (*)(const NoteOn& note, Rng& rng, double rate);

// Adds an exponentially decaying sine (amplitude `amp`, time constant `tau` seconds) to `out` from
// frame `at`, until it has fallen by 80 dB or reaches the end of `out`. Runs as a two-pole resonator.
void AddMode(Mono& out, std::size_t at, double freq, double amp, double tau, double rate, double phase = 0.0);

// Tuned percussion and keys.
Mono Marimba(const NoteOn& n, Rng& rng, double rate);
Mono Vibes(const NoteOn& n, Rng& rng, double rate);      // soft metal bars, slow tremolo
Mono Piano(const NoteOn& n, Rng& rng, double rate);
Mono Bell(const NoteOn& n, Rng& rng, double rate);       // church-like, inharmonic, long
Mono SmallBell(const NoteOn& n, Rng& rng, double rate);  // FM, bright and short
Mono ToyPiano(const NoteOn& n, Rng& rng, double rate);
Mono MusicBox(const NoteOn& n, Rng& rng, double rate);
Mono LogDrum(const NoteOn& n, Rng& rng, double rate);

// Strings and sustained voices.
Mono Pluck(const NoteOn& n, Rng& rng, double rate);  // plucked string (delay-line loop)
Mono Pad(const NoteOn& n, Rng& rng, double rate);    // detuned saws, slow attack, low-pass
Mono Bowed(const NoteOn& n, Rng& rng, double rate);  // ensemble strings with vibrato
Mono Flute(const NoteOn& n, Rng& rng, double rate);  // breathy sine with vibrato
Mono Bass(const NoteOn& n, Rng& rng, double rate);   // round sine bass

// Untuned and drum voices (the frequency sets their size).
Mono BoxThump(const NoteOn& n, Rng& rng, double rate);  // hand on a cardboard box
Mono BoxTap(const NoteOn& n, Rng& rng, double rate);    // finger tap on card
Mono Shaker(const NoteOn& n, Rng& rng, double rate);
Mono WoodBlock(const NoteOn& n, Rng& rng, double rate);
Mono SoftKick(const NoteOn& n, Rng& rng, double rate);  // a round, low pulse
Mono Squeak(const NoteOn& n, Rng& rng, double rate);    // rubber toy
Mono Ratchet(const NoteOn& n, Rng& rng, double rate);   // toy wind-up clicks

// Paper and pen: a scratch of the pen held for `seconds`, and the rustle of a turned sheet.
Mono PenScratch(const NoteOn& n, Rng& rng, double rate);
Mono PaperRustle(const NoteOn& n, Rng& rng, double rate);

}  // namespace soundgen
