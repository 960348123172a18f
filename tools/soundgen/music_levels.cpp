// The music of the first levels: the painted dreamscape, the fog, the ink drawing and the desert.
#include "soundgen/catalog.h"
#include "soundgen/music_parts.h"

namespace soundgen::music {

// Level 0: a light marimba tune over soft pads in C major, with a walking bass, a shaker and birds.
Clip Level0(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 100;
    s.beats = 64;
    s.reverb = {2.2, 0.5, 0.02, 1.0, 200.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Major(60);
    std::vector<int> chords = {0, 5, 3, 4, 0, 5, 4, 0, 3, 4, 2, 5, 1, 4, 4, 0};

    MelodyStyle tune;
    tune.rhythms = {{0, 1, 1.5, 2, 3}, {0, 0.5, 1, 2, 2.5, 3}, {0, 1.5, 2, 3, 3.5}, {0, 2, 2.5, 3}};
    tune.low = 7;
    tune.high = 16;
    tune.legato = 0.8;
    tune.velocity = 0.85f;
    Track melody{Marimba, 0.9f, 0.1f, 0.25f, 0.12f};
    melody.notes = MakeMelody(key, chords, 4, tune, rng);
    a.Play(melody, rng);

    Track arp{Marimba, 0.35f, -0.35f, 0.3f};
    arp.notes = MakeArpeggio(key, chords, 4, {0, 1, 2, 1, 3, 2, 1, 2}, 0.5, 55, 0.6f);
    arp.swing = 0.08;
    a.Play(arp, rng);

    Track pad{Pad, 0.28f, 0.0f, 0.5f};
    pad.width = 0.6f;
    pad.notes = MakeChords(key, chords, 4, 3, 62, 0.5f);
    a.Play(pad, rng);

    Track bass{Bass, 0.55f, 0.0f, 0.1f};
    bass.notes = MakePattern(key, chords, 4, {{0, 1.5, 0}, {1.5, 0.5, 0, 0.7f}, {2, 1.5, 2, 0.85f}, {3.5, 0.5, 1, 0.6f}}, 41, 0.8f);
    a.Play(bass, rng);

    Track shaker{Shaker, 0.18f, 0.3f, 0.15f};
    shaker.notes = Repeat({{0.5, 0.1, 0, 1.0f}, {1.5, 0.1, 0, 0.7f}, {2.5, 0.1, 0, 1.0f}, {3.5, 0.1, 0, 0.7f}, {3.75, 0.1, 0, 0.4f}}, 16, 4, 60, 0.7f);
    shaker.swing = 0.08;
    a.Play(shaker, rng);

    Sprinkle(a, 6, 0.08f, 0.5f, rng, [&](Rng& r) { return BirdCall(r.Chance(0.5) ? Bird::Chip : Bird::Trill, r.Range(0.9, 1.15), r, c.rate); });
    return ToClip(a.Finish(), c.rate);
}

// Level 1: fog over the fields. A low drone in D minor, bells tolling far away, a slow bowed line and wind.
Clip Level1(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 60;
    s.beats = 48;
    s.tailSeconds = 12;
    s.reverb = {5.0, 0.55, 0.05, 1.0, 150.0};
    s.echoSeconds = 0.75;
    s.echoFeedback = 0.4f;
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Dorian(62);

    Rng droneRng = rng.Fork(1);
    a.Add(Drone(a.loopFrames(), c.rate,
                {{73.42, 1.0, 0.0, 0.25, 0.13}, {110.0, 0.55, -0.3, 0.1, 0.21}, {146.83, 0.35, 0.3, 0.35, 0.17}, {220.0, 0.12, 0.0, 0.0, 0.3}},
                droneRng),
          0, 0.5f, 0.25f);
    WindStyle fog{380.0, 0.6, 0.8, 0.9, 0.25, 0.05, 0.0, 0.8};
    Rng windRng = rng.Fork(2);
    a.Add(Wind(a.loopFrames(), c.rate, fog, windRng), 0, 0.3f, 0.1f);

    // Bells far away: a few strikes on the notes of the mode, never two close together.
    Track bells{Bell, 0.9f, 0.0f, 0.9f, 0.35f};
    const int bellDegrees[] = {7, 4, 9, 7, 4, 11};
    for (int k = 0; k < 6; ++k) {
        double beat = 2.0 + 8.0 * k + rng.Range(-1.5, 1.5);
        bells.notes.push_back({beat, 4.0, key.Midi(bellDegrees[k]) - 12.0 * (k % 2), rng.Range(0.5, 0.8), rng.Range(-0.7, 0.7)});
    }
    a.Play(bells, rng);

    Track line{Bowed, 0.22f, -0.1f, 0.6f};
    const int lineDegrees[] = {0, -1, -3, -2, 0, 2};
    for (int k = 0; k < 6; ++k) line.notes.push_back({8.0 * k + 0.5, 7.0, key.Midi(lineDegrees[k]) - 12.0, 0.5f, 0.0f});
    a.Play(line, rng);
    return ToClip(a.Finish(), c.rate);
}

// Level 2: an ink drawing. A sparse piano waltz swaying between two seventh chords, pen strokes and paper.
Clip Level2(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 72;
    s.beats = 48;
    s.reverb = {1.8, 0.45, 0.012, 0.8, 200.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Major(62);
    std::vector<int> chords = {3, 0, 3, 0, 5, 1, 4, 0, 3, 0, 3, 0, 5, 1, 4, 0};

    // Left hand: the bass note on the first beat, the chord (with its seventh) on the second.
    Track left{Piano, 0.55f, -0.15f, 0.35f};
    left.jitterMs = 12;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        double at = 3.0 * static_cast<double>(bar);
        double root = key.Midi(chords[bar]);
        root += 12.0 * std::round((43.0 - root) / 12.0);
        left.notes.push_back({at, 2.8, root, 0.55f, 0.0f});
        for (int degree : ChordDegrees(chords[bar], 4)) {
            if (degree == chords[bar]) continue;
            double m = key.Midi(degree);
            m += 12.0 * std::round((62.0 - m) / 12.0);
            left.notes.push_back({at + 1.0, 1.8, m, 0.38f, 0.0f});
        }
    }
    a.Play(left, rng);

    MelodyStyle tune;
    tune.rhythms = {{0}, {0, 2}, {1, 2}, {0, 1.5}};
    tune.low = 7;
    tune.high = 14;
    tune.legato = 0.98;
    tune.leapChance = 0.3;
    tune.velocity = 0.55f;
    Track right{Piano, 0.6f, 0.15f, 0.4f};
    right.jitterMs = 15;
    right.notes = MakeMelody(key, chords, 3, tune, rng);
    a.Play(right, rng);

    // The drawing being made: strokes of a pen and a turned sheet, quiet and to the sides.
    for (int k = 0; k < 7; ++k) {
        NoteOn stroke{rng.Range(2800, 4800), rng.Range(0.3, 1.1), 0.6f};
        a.Add(PenScratch(stroke, rng, c.rate), static_cast<std::size_t>(rng.Uniform() * static_cast<double>(a.loopFrames())),
              0.05f, rng.Range(-0.7, 0.7), 0.15f);
    }
    for (int k = 0; k < 2; ++k) {
        NoteOn sheet{rng.Range(2500, 4000), rng.Range(0.6, 1.0), 0.6f};
        a.Add(PaperRustle(sheet, rng, c.rate), a.FrameOf(24.0 * k + rng.Range(4, 18)), 0.12f, rng.Range(-0.6, 0.6), 0.2f);
    }
    return ToClip(a.Finish(), c.rate);
}

// Level 3: the warm desert. Slow plucked strings in the Hijaz mode over a drone, a frame drum and sand in the wind.
Clip Level3(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 84;
    s.beats = 64;
    s.reverb = {2.8, 0.45, 0.03, 1.0, 180.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Hijaz(62);
    std::vector<int> chords = {0, 0, 1, 0, 3, 3, 1, 0, 6, 6, 1, 0, 3, 1, 1, 0};

    MelodyStyle tune;
    tune.rhythms = {{0, 1.5, 2, 3}, {0, 2, 3, 3.5}, {0, 0.5, 1, 2}, {0, 3}};
    tune.low = 4;
    tune.high = 12;
    tune.legato = 1.0;
    tune.velocity = 0.8f;
    Track melody{Pluck, 0.75f, 0.15f, 0.3f, 0.1f};
    melody.notes = MakeMelody(key, chords, 4, tune, rng);
    a.Play(melody, rng);

    Track arp{Pluck, 0.4f, -0.3f, 0.25f};
    arp.notes = MakePattern(key, chords, 4, {{0, 1, 0}, {1, 1, 2, 0.7f}, {1.5, 1, 1, 0.6f}, {2, 1, 3, 0.8f}, {3, 1, 2, 0.7f}}, 50, 0.6f);
    a.Play(arp, rng);

    Track low{Pluck, 0.5f, 0.0f, 0.2f};
    low.notes = MakePattern(key, chords, 4, {{0, 3.5, 0}}, 38, 0.8f);
    a.Play(low, rng);

    Track drum{LogDrum, 0.35f, 0.1f, 0.2f};
    drum.notes = Repeat({{0, 0.5, 0, 1.0f}, {1.5, 0.5, 0, 0.5f}, {2.5, 0.5, 0, 0.7f}, {3, 0.5, 0, 0.4f}}, 16, 4, 45, 0.7f);
    a.Play(drum, rng);

    Rng droneRng = rng.Fork(1);
    a.Add(Drone(a.loopFrames(), c.rate, {{73.42, 0.8, 0.0, 0.45, 0.11}, {110.0, 0.5, 0.0, 0.3, 0.17}}, droneRng), 0, 0.22f, 0.2f);
    WindStyle sand{600.0, 0.8, 0.9, 0.9, 0.2, 0.0, 0.35, 0.7};
    Rng windRng = rng.Fork(2);
    a.Add(Wind(a.loopFrames(), c.rate, sand, windRng), 0, 0.3f, 0.05f);
    return ToClip(a.Finish(), c.rate);
}

}  // namespace soundgen::music
