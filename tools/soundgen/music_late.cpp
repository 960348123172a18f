// The music of the later levels: the charcoal desert, the cardboard castle and the jungle.
#include "soundgen/catalog.h"
#include "soundgen/music_parts.h"

namespace soundgen::music {

// Level 4: charcoal on grey paper. A deep hum in E minor that breathes, a slow cello-like line and a
// faint heartbeat.
Clip Level4(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 60;
    s.beats = 48;
    s.tailSeconds = 10;
    s.reverb = {4.0, 0.6, 0.04, 1.0, 120.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Minor(52);

    Rng droneRng = rng.Fork(1);
    a.Add(Drone(a.loopFrames(), c.rate,
                {{41.2, 0.35, 0.0, 0.0, 0.09}, {82.41, 0.8, -0.2, 0.3, 0.14}, {123.47, 0.35, 0.2, 0.25, 0.19}, {164.81, 0.18, 0.0, 0.4, 0.23},
                 {196.0, 0.08, -0.4, 0.0, 0.31}},
                droneRng),
          0, 0.7f, 0.2f);

    Track line{Bowed, 0.55f, 0.05f, 0.5f};
    const int degrees[] = {0, 2, 3, 2, -1, 0, 4, 3, 2, 0, -2, 0};
    const double lengths[] = {6, 2, 4, 4, 6, 2, 3, 3, 2, 4, 4, 8};
    double beat = 0;
    for (int k = 0; k < 12; ++k) {
        line.notes.push_back({beat, lengths[k] - 0.2, key.Midi(degrees[k]) - 12.0, 0.45f + 0.1f * (k % 3), 0.0f});
        beat += lengths[k];
    }
    a.Play(line, rng);

    Track pulse{SoftKick, 0.35f, 0.0f, 0.1f};
    // Off the bar line, so that no low blow straddles the loop's seam.
    pulse.notes = Repeat({{1, 0.5, 0, 1.0f}, {1.45, 0.5, 0, 0.6f}}, 24, 2, 28, 0.6f);
    a.Play(pulse, rng);

    // Charcoal on paper: slow, soft smudges to the sides, dark and wide in the room.
    for (int k = 0; k < 9; ++k) {
        NoteOn smudge{rng.Range(900, 1600), rng.Range(0.8, 1.8), 0.5f};
        Mono stroke = PenScratch(smudge, rng, c.rate);
        OnePole dark(2500.0, c.rate);
        for (float& x : stroke) x = dark.Lowpass(x);
        a.Add(stroke, a.FrameOf(5.3 * k + rng.Range(0.0, 3.0)), 0.12f, rng.Range(-0.8, 0.8), 0.4f);
    }
    return ToClip(a.Finish(), c.rate);
}

// Level 5: the cardboard castle. Hands drumming on boxes, a toy piano tune, a rubbery bass and toys.
Clip Level5(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 112;
    s.beats = 64;
    s.reverb = {1.2, 0.35, 0.008, 0.9, 250.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Major(67);
    std::vector<int> chords = {0, 3, 4, 0, 5, 3, 4, 0, 3, 4, 2, 5, 1, 4, 4, 0};

    MelodyStyle tune;
    tune.rhythms = {{0, 0.5, 1, 2, 3, 3.5}, {0, 1, 1.5, 2.5, 3}, {0, 0.5, 1.5, 2, 3}, {0, 1, 2, 2.5, 3, 3.5}};
    tune.low = 5;
    tune.high = 13;
    tune.legato = 0.5;
    tune.leapChance = 0.3;
    tune.velocity = 0.85f;
    Track melody{ToyPiano, 0.7f, 0.15f, 0.2f};
    melody.width = 0.25f;
    melody.swing = 0.2;
    melody.notes = MakeMelody(key, chords, 4, tune, rng, 0);
    a.Play(melody, rng);

    Track bass{Pluck, 0.7f, -0.05f, 0.05f};
    bass.notes = MakePattern(key, chords, 4, {{0, 0.4, 0}, {1, 0.3, 2, 0.7f}, {1.5, 0.3, 0, 0.6f}, {2, 0.4, 3, 0.9f}, {3, 0.3, 2, 0.7f}}, 43, 0.9f);
    bass.swing = 0.2;
    a.Play(bass, rng);

    Track thump{BoxThump, 0.8f, -0.25f, 0.1f};
    thump.notes = Repeat({{0, 0.2, 0, 1.0f}, {1.5, 0.2, 0, 0.6f}, {2, 0.2, 0, 0.9f}, {2.75, 0.2, 0, 0.4f}}, 16, 4, 38, 0.9f);
    thump.swing = 0.2;
    a.Play(thump, rng);

    Track tap{BoxTap, 0.5f, 0.5f, 0.15f};
    tap.notes = Repeat({{1, 0.1, 0, 1.0f}, {3, 0.1, 0, 1.0f}, {3.5, 0.1, 0, 0.35f}}, 16, 4, 86, 0.8f);
    tap.swing = 0.2;
    a.Play(tap, rng);

    Track shaker{Shaker, 0.25f, -0.6f, 0.1f};
    shaker.notes = Repeat({{0.5, 0.1, 0, 1.0f}, {1.5, 0.1, 0, 0.8f}, {2.5, 0.1, 0, 1.0f}, {3.5, 0.1, 0, 0.8f}}, 16, 4, 60, 0.7f);
    shaker.swing = 0.2;
    a.Play(shaker, rng);

    // Fills on a wood block closing each four bars, and the toys: a squeak and a wind-up ratchet.
    Track fills{WoodBlock, 0.35f, 0.6f, 0.15f};
    for (int phrase = 0; phrase < 4; ++phrase)
        for (double b : {3.0, 3.25, 3.5, 3.75}) fills.notes.push_back({16.0 * phrase + 12.0 + b, 0.1, 84.0 + 2.0 * (b - 3.0) * 4.0, 0.7f, 0.0f});
    a.Play(fills, rng);
    Track toys{Squeak, 0.3f, 0.0f, 0.25f};
    for (int phrase = 0; phrase < 4; ++phrase) toys.notes.push_back({16.0 * phrase + 7.5, 0.25, 81.0 + 2.0 * phrase, 0.8f, phrase % 2 ? 0.6f : -0.6f});
    a.Play(toys, rng);
    Track ratchet{Ratchet, 0.25f, -0.5f, 0.2f};
    ratchet.notes.push_back({30.0, 1.5, 100.0, 0.8f, 0.0f});
    ratchet.notes.push_back({62.0, 1.5, 98.0, 0.8f, 0.0f});
    a.Play(ratchet, rng);
    return ToClip(a.Finish(), c.rate);
}

// Level 6: the jungle. A hypnotic pulse of log drums in A minor over a round kick and a drone,
// surrounded by insects and birds.
Clip Level6(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 104;
    s.beats = 64;
    s.reverb = {2.5, 0.4, 0.02, 1.0, 180.0};
    s.echoSeconds = 60.0 / 104.0 * 0.75;
    s.echoFeedback = 0.35f;
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Minor(57);
    std::vector<int> chords = {0, 0, 6, 6, 5, 5, 6, 6, 0, 0, 6, 6, 5, 5, 6, 4};

    Track kick{SoftKick, 0.8f, 0.0f, 0.05f};
    kick.notes = Repeat({{0, 0.5, 0, 1.0f}, {1, 0.5, 0, 0.7f}, {2, 0.5, 0, 0.9f}, {3, 0.5, 0, 0.7f}}, 16, 4, 33, 0.8f);
    a.Play(kick, rng);

    // Three plus three plus two: the figure that never stops.
    Track logs{LogDrum, 0.55f, -0.2f, 0.2f, 0.25f};
    logs.notes = MakePattern(key, chords, 4, {{0, 0.5, 0}, {0.75, 0.5, 1, 0.6f}, {1.5, 0.5, 2, 0.8f}, {2.25, 0.5, 1, 0.5f}, {3, 0.5, 3, 0.7f}, {3.5, 0.5, 2, 0.5f}},
                            57, 0.8f);
    a.Play(logs, rng);

    Track high{Marimba, 0.3f, 0.35f, 0.3f, 0.3f};
    for (int phrase = 0; phrase < 4; ++phrase) {
        const int figure[] = {7, 9, 11, 9, 7, 4};
        for (int k = 0; k < 6; ++k) high.notes.push_back({16.0 * phrase + 8.0 + 0.75 * k, 0.5, key.Midi(figure[k] - (phrase % 2)), 0.6f, 0.0f});
    }
    a.Play(high, rng);

    Track shaker{Shaker, 0.3f, 0.3f, 0.1f};
    shaker.notes = Repeat({{0.25, 0.1, 0, 0.5f}, {0.5, 0.1, 0, 1.0f}, {1.25, 0.1, 0, 0.5f}, {1.5, 0.1, 0, 1.0f}, {2.25, 0.1, 0, 0.5f}, {2.5, 0.1, 0, 1.0f},
                           {3.25, 0.1, 0, 0.5f}, {3.5, 0.1, 0, 1.0f}},
                          16, 4, 60, 0.6f);
    a.Play(shaker, rng);

    Rng droneRng = rng.Fork(1);
    a.Add(Drone(a.loopFrames(), c.rate, {{55.0, 0.8, 0.0, 0.4, 0.12}, {82.41, 0.5, 0.0, 0.5, 0.2}, {110.0, 0.3, 0.0, 0.6, 0.27}}, droneRng), 0, 0.3f, 0.2f);

    Sprinkle(a, 8, 0.05f, 0.4f, rng, [&](Rng& r) {
        const Bird kinds[] = {Bird::Warble, Bird::Whistle, Bird::Cascade, Bird::Trill};
        return BirdCall(kinds[r.Int(0, 3)], r.Range(0.85, 1.2), r, c.rate);
    });
    Sprinkle(a, 5, 0.035f, 0.2f, rng, [&](Rng& r) { return CicadaSwell(r.Range(2.5, 5.0), r.Range(4800, 6500), r, c.rate); });
    Sprinkle(a, 14, 0.04f, 0.2f, rng, [&](Rng& r) { return CricketChirp(r.Range(3800, 4800), r.Int(3, 4), r, c.rate); });
    Sprinkle(a, 4, 0.06f, 0.3f, rng, [&](Rng& r) { return FrogCroak(r.Range(380, 600), r, c.rate); });
    return ToClip(a.Finish(), c.rate);
}

}  // namespace soundgen::music
