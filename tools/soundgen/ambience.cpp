// Ambience beds (long, quiet, seamless stereo loops) and the one-shot calls of the random emitters.
#include "soundgen/catalog.h"
#include "soundgen/music_parts.h"

namespace soundgen {

namespace {

// Every bed takes this peak through Bed(), while the calls are normalized to kCallPeak by
// MonoClip. The calls thus have about twice the peak of a bed.
constexpr float kBedPeak = 0.25f;   // -12 dBFS
constexpr float kCallPeak = 0.5f;   // -6 dBFS

// At 60 bpm one beat lasts one second, so a length in seconds can be stored directly as beats:
// Bed(36, -28) gives a 36-second loop. Changing the tempo here would change the length of every
// bed.
PieceSettings Bed(double seconds, double loudness) {
    PieceSettings s;
    s.bpm = 60;
    s.beats = seconds;
    s.tailSeconds = 6;
    s.reverb = {2.5, 0.55, 0.03, 1.0, 250.0};
    s.peak = kBedPeak;
    s.loudness = loudness;
    return s;
}

// A creature that repeats its call at a steady period, adjusted so a whole number of calls fits the
// loop (the rhythm runs on across the seam).
template <class Make>
void Chorus(Arrangement& a, double period, float gain, float pan, float reverb, Rng& rng, Make make) {
    // The period is only a wish. In a 32-second loop a period of 0.9 gives 35.56, rounded to 36
    // calls with a step of 0.889 s. The max keeps one call when the period is longer than twice
    // the loop, and keeps the step from dividing by zero.
    double seconds = a.loopSeconds();
    int count = std::max(1, static_cast<int>(std::round(seconds / period)));
    // A random start within the first step keeps several choruses in one bed from beginning
    // together.
    double step = seconds / count, start = rng.Uniform() * step;
    for (int k = 0; k < count; ++k) {
        double t = start + k * step + 0.02 * step * rng.Noise();
        // The call is made anew on each pass, so repeats differ in detail. What the caller's
        // lambda captures, such as the pitch, stays fixed and makes them sound like one creature.
        a.Add(make(rng), static_cast<std::size_t>(t * a.rate()), gain * rng.Range(0.8, 1.0), pan, reverb);
    }
}

Bird AnyBird(Rng& rng) {
    const Bird kinds[] = {Bird::Trill, Bird::Whistle, Bird::Warble, Bird::Chip, Bird::Cascade, Bird::Coo};
    // The bounds of Int must follow the array: six kinds, indices 0 to 5.
    return kinds[rng.Int(0, 5)];
}

// Takes the samples by value so that they can be scaled in place and then moved into the clip. The
// right channel stays empty, which is what makes Clip::stereo() false and the written file mono.
Clip MonoClip(Mono m, double rate, float peak = kCallPeak) {
    Normalize(m, peak, 0);
    Clip clip;
    clip.rate = rate;
    clip.audio.l = std::move(m);
    return clip;
}

// A call heard across a small space: the dry call and a little of a short room, trimmed at -60 dB.
Mono WithRoom(const Mono& dry, double rate, double decay, float wet) {
    // Leaves room for the reverb to ring out after the call: with a decay of 0.8 s at 44100 Hz
    // that is 0.96 s, or 42336 extra frames.
    Stereo in(dry.size() + static_cast<std::size_t>(decay * 1.2 * rate)), out;
    MixInto(in, dry, 0, 1.0f, 0.0f);
    // The output starts as a copy of the dry call and the reverb goes on top, while `in` stays
    // apart as the reverb's source.
    out = in;
    AddReverb(in, out, ReverbSettings{decay, 0.5, 0.01, 0.0, 200.0}, wet, rate);
    Mono m = out.l;
    float peak = 0;
    for (float x : m) peak = std::max(peak, std::fabs(x));
    // Only the added tail may be cut. The trim stops at the dry call's length, so a call that ends
    // quietly keeps its full length, and a silent one (peak 0) is not trimmed at all.
    std::size_t end = m.size();
    while (end > dry.size() && std::fabs(m[end - 1]) < 1e-3f * peak) --end;
    m.resize(end);
    // The cut end is faded out over at most 50 ms, 2205 frames at 44100 Hz, or a quarter of the
    // sound if that is shorter, so that the trim leaves no click.
    FadeEdges(m, 0, std::min<std::size_t>(end / 4, static_cast<std::size_t>(0.05 * rate)));
    return m;
}

}  // namespace

namespace ambience {

Clip Wind(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(36, -28), c.rate);
    // The wind is rendered at exactly the loop's length and placed at frame 0, so it covers the
    // whole bed. The soundgen:: prefix picks the synthesizer, since this generator has the same
    // name.
    a.Add(soundgen::Wind(a.loopFrames(), c.rate, WindStyle{}, rng), 0, 1.0f, 0.1f);
    return music::ToClip(a.Finish(), c.rate);
}

Clip Sand(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(36, -28), c.rate);
    a.Add(soundgen::Wind(a.loopFrames(), c.rate, WindStyle{650.0, 0.8, 1.0, 0.9, 0.2, 0.08, 0.45, 0.8}, rng), 0, 1.0f, 0.05f);
    return music::ToClip(a.Finish(), c.rate);
}

Clip Birds(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(40, -28), c.rate);
    a.Add(soundgen::Wind(a.loopFrames(), c.rate, WindStyle{900.0, 0.5, 0.7, 0.6, 0.1, 0.0, 0.0, 0.6}, rng), 0, 0.15f, 0.0f);
    for (int k = 0; k < 34; ++k) {
        // One number sets both level and reverb, so that far birds are quieter and wetter
        // together: 0 gives gain 1.0 and reverb 0.15, 0.5 gives 0.65 and 0.4, and values near 1
        // approach 0.3 and 0.65.
        double distance = rng.Uniform();
        Mono call = BirdCall(AnyBird(rng), rng.Range(0.85, 1.2), rng, c.rate);
        a.Add(call, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), static_cast<float>(1.0 - 0.7 * distance),
              rng.Range(-0.9, 0.9), static_cast<float>(0.15 + 0.5 * distance));
    }
    return music::ToClip(a.Finish(), c.rate);
}

Clip Water(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(32, -28), c.rate);
    a.Add(Stream(a.loopFrames(), c.rate, 45.0, rng), 0, 1.0f, 0.1f);
    return music::ToClip(a.Finish(), c.rate);
}

Clip Insects(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(32, -28), c.rate);
    for (int k = 0; k < 3; ++k) {
        // Pitch, place and pulse count are drawn once per cricket, outside the lambda, so all
        // chirps of one chorus share them.
        double hz = rng.Range(3900, 4900), pan = rng.Range(-0.8, 0.8);
        int pulses = rng.Int(3, 4);
        Chorus(a, rng.Range(0.55, 0.9), 0.4f, static_cast<float>(pan), 0.2f, rng, [&](Rng& r) { return CricketChirp(hz, pulses, r, c.rate); });
    }
    for (int k = 0; k < 5; ++k) {
        Mono swell = CicadaSwell(rng.Range(4.0, 8.0), rng.Range(4800, 6500), rng, c.rate);
        a.Add(swell, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), 0.5f, rng.Range(-0.9, 0.9), 0.25f);
    }
    for (int k = 0; k < 2; ++k) {
        Mono fly = FlyBuzz(rng.Range(1.5, 2.5), rng.Range(180, 240), rng, c.rate);
        a.Add(fly, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), 0.4f, rng.Range(-0.6, 0.6), 0.1f);
    }
    return music::ToClip(a.Finish(), c.rate);
}

Clip Night(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(40, -29), c.rate);
    a.Add(soundgen::Wind(a.loopFrames(), c.rate, WindStyle{300.0, 0.5, 0.8, 0.7, 0.5, 0.0, 0.0, 0.5}, rng), 0, 0.35f, 0.1f);
    for (int k = 0; k < 2; ++k) {
        // Two fixed places, one left and one right, keep the pair of crickets apart whatever the
        // seed.
        double hz = rng.Range(3600, 4400), pan = k ? 0.6 : -0.5;
        Chorus(a, rng.Range(0.9, 1.3), 0.35f, static_cast<float>(pan), 0.3f, rng, [&](Rng& r) { return CricketChirp(hz, 3, r, c.rate); });
    }
    for (int k = 0; k < 6; ++k) {
        Mono croak = FrogCroak(rng.Range(350, 520), rng, c.rate);
        a.Add(croak, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), 0.35f, rng.Range(-0.8, 0.8), 0.3f);
    }
    for (int k = 0; k < 2; ++k) {
        Mono hoot = OwlHoot(rng.Range(340, 400), rng.Int(2, 3), rng, c.rate);
        // Each owl gets its own half of the 40-second loop: the first starts between 2 and 16 s,
        // the second between 22 and 36 s. Their starts are therefore at least 6 s apart, also
        // across the seam (36 to 42).
        a.Add(hoot, a.FrameOf(20.0 * k + rng.Range(2, 16)), 0.3f, rng.Range(-0.7, 0.7), 0.6f);
    }
    return music::ToClip(a.Finish(), c.rate);
}

Clip Jungle(const Context& c) {
    Rng rng(c.seed);
    Arrangement a(Bed(36, -27), c.rate);
    // No wind lies under this bed; the four fast choruses are its ground layer. Over 36 s a period
    // of 0.3 gives 120 chirps and one of 0.7 gives 51.
    for (int k = 0; k < 4; ++k) {
        double hz = rng.Range(3600, 5200), pan = rng.Range(-0.9, 0.9);
        int pulses = rng.Int(2, 5);
        Chorus(a, rng.Range(0.3, 0.7), 0.3f, static_cast<float>(pan), 0.2f, rng, [&](Rng& r) { return CricketChirp(hz, pulses, r, c.rate); });
    }
    for (int k = 0; k < 9; ++k) {
        Mono swell = CicadaSwell(rng.Range(3.0, 7.0), rng.Range(4500, 7000), rng, c.rate);
        a.Add(swell, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), 0.45f, rng.Range(-0.9, 0.9), 0.25f);
    }
    for (int k = 0; k < 10; ++k) {
        Mono croak = FrogCroak(rng.Range(400, 800), rng, c.rate);
        a.Add(croak, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), 0.3f, rng.Range(-0.9, 0.9), 0.3f);
    }
    for (int k = 0; k < 24; ++k) {
        Mono call = BirdCall(AnyBird(rng), rng.Range(0.8, 1.3), rng, c.rate);
        a.Add(call, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())), rng.Range(0.3, 0.8), rng.Range(-0.9, 0.9), 0.4f);
    }
    return music::ToClip(a.Finish(), c.rate);
}

}  // namespace ambience

namespace calls {

Clip BirdTrill(const Context& c) {
    Rng rng(c.seed);
    // The six bird calls differ only in the kind of bird. They share the pitch spread of ten
    // percent either way and the same room, so a change to one usually belongs in all six.
    return MonoClip(WithRoom(BirdCall(Bird::Trill, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}
Clip BirdWhistle(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(BirdCall(Bird::Whistle, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}
Clip BirdWarble(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(BirdCall(Bird::Warble, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}
Clip BirdCoo(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(BirdCall(Bird::Coo, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}
Clip BirdChip(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(BirdCall(Bird::Chip, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}
Clip BirdCascade(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(BirdCall(Bird::Cascade, rng.Range(0.9, 1.1), rng, c.rate), c.rate, 0.8, 0.15f), c.rate);
}

Clip SmallBell(const Context& c) {
    Rng rng(c.seed);
    // MIDI note numbers. The index range in Int has to match the number of notes, here 0 to 4.
    const double notes[] = {84, 86, 88, 91, 93};
    return MonoClip(soundgen::SmallBell(NoteOn{MidiToHz(notes[rng.Int(0, 4)]), 1.0, 0.7f}, rng, c.rate), c.rate);
}
Clip DistantBell(const Context& c) {
    Rng rng(c.seed);
    const double notes[] = {50, 55, 57};
    Mono bell = soundgen::Bell(NoteOn{MidiToHz(notes[rng.Int(0, 2)]), 4.0, 0.6f}, rng, c.rate);
    // Far away: the top rolled off and more of the space than of the bell.
    Biquad far(Biquad::Type::LowPass, 2500.0, 0.7, c.rate);
    // The filter carries state from sample to sample, so the bell must pass through in order. It
    // runs before the room, which therefore echoes the dulled bell; the level it loses is made up
    // by MonoClip.
    for (float& x : bell) x = far.Process(x);
    return MonoClip(WithRoom(bell, c.rate, 3.0, 0.6f), c.rate);
}
Clip CowBell(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(soundgen::CowBell(rng.Range(520, 640), rng, c.rate), c.rate, 1.2, 0.2f), c.rate);
}
Clip Cricket(const Context& c) {
    Rng rng(c.seed);
    Mono out;
    // Drawn once, so the three chirps come from one insect.
    double hz = rng.Range(4000, 4600);
    for (int k = 0; k < 3; ++k) {
        Mono chirp = CricketChirp(hz, 3, rng, c.rate);
        // Chirps start every half second, at frames 0, 22050 and 44100 for 44100 Hz. The buffer is
        // grown to the end of the new chirp before mixing, and the gap between chirps is filled
        // with silence.
        out.resize(static_cast<std::size_t>((0.5 * k) * c.rate) + chirp.size(), 0.0f);
        MixInto(out, chirp, static_cast<std::size_t>(0.5 * k * c.rate), 1.0f);
    }
    return MonoClip(out, c.rate);
}
Clip Cicada(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(CicadaSwell(rng.Range(2.5, 4.0), rng.Range(5000, 6200), rng, c.rate), c.rate);
}
Clip Fly(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(FlyBuzz(rng.Range(1.4, 2.2), rng.Range(190, 230), rng, c.rate), c.rate);
}
Clip Frog(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(FrogCroak(rng.Range(380, 520), rng, c.rate), c.rate, 0.9, 0.2f), c.rate);
}
Clip Owl(const Context& c) {
    Rng rng(c.seed);
    return MonoClip(WithRoom(OwlHoot(rng.Range(340, 400), 3, rng, c.rate), c.rate, 1.5, 0.35f), c.rate);
}

}  // namespace calls

}  // namespace soundgen
