// The home scene's music and the finale, which share the home's key and colours.
#include "soundgen/catalog.h"
#include "soundgen/music_parts.h"

namespace soundgen::music {

namespace {

const std::vector<int> kHomeChords = {0, 3, 5, 4, 0, 3, 4, 0, 5, 2, 3, 0, 1, 3, 4, 0};

MelodyStyle HomeTune() {
    MelodyStyle tune;
    tune.rhythms = {{0, 1, 2, 3}, {0, 1.5, 2, 3}, {0, 0.5, 1, 2}, {0, 2, 3, 3.5}};
    tune.low = 7;
    tune.high = 15;
    tune.legato = 0.9;
    tune.leapChance = 0.25;
    tune.velocity = 0.75f;
    return tune;
}

}  // namespace

// Home: a music box and soft vibraphone over warm pads in F major; calm, welcoming, unhurried.
Clip Home(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 84;
    s.beats = 64;
    s.reverb = {2.6, 0.5, 0.025, 1.0, 200.0};
    s.echoSeconds = 60.0 / 84.0 * 0.75;
    s.echoFeedback = 0.3f;
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Major(65);

    Track melody{MusicBox, 0.75f, 0.1f, 0.3f, 0.15f};
    melody.notes = MakeMelody(key, kHomeChords, 4, HomeTune(), rng);
    a.Play(melody, rng);

    Track vibes{Vibes, 0.35f, -0.3f, 0.35f};
    vibes.notes = MakeArpeggio(key, kHomeChords, 4, {0, 2, 1, 3, 2, 1, 0, 2}, 0.5, 53, 0.5f);
    a.Play(vibes, rng);

    Track pad{Pad, 0.3f, 0.0f, 0.5f};
    pad.width = 0.7f;
    pad.notes = MakeChords(key, kHomeChords, 4, 4, 60, 0.45f);
    a.Play(pad, rng);

    Track bass{Bass, 0.5f, 0.0f, 0.1f};
    bass.notes = MakePattern(key, kHomeChords, 4, {{0, 2.5, 0}, {3, 0.9, 2, 0.7f}}, 41, 0.7f);
    a.Play(bass, rng);
    return ToClip(a.Finish(), c.rate);
}

// Finale: played once when the journey ends, then the home music follows. It opens on pads and piano,
// brings in the home's instruments with a flute tune, and closes on a long tonic chord with bells.
Clip Finale(const Context& c) {
    Rng rng(c.seed);
    PieceSettings s;
    s.bpm = 80;
    s.beats = 68;
    s.loop = false;
    s.tailSeconds = 9;
    s.reverb = {3.2, 0.5, 0.03, 1.0, 180.0};
    s.peak = kMusicPeak;
    s.loudness = kMusicLoudness;
    Arrangement a(s, c.rate);
    Scale key = scales::Major(65);
    std::vector<int> chords = kHomeChords;

    Track pad{Pad, 0.32f, 0.0f, 0.5f};
    pad.width = 0.7f;
    pad.notes = MakeChords(key, chords, 4, 4, 60, 0.5f);
    pad.notes.push_back({64.0, 2.0, key.Midi(0) - 12.0, 0.5f, 0.0f});
    a.Play(pad, rng);

    Track piano{Piano, 0.5f, -0.2f, 0.4f};
    piano.notes = MakeArpeggio(key, std::vector<int>(chords.begin(), chords.begin() + 8), 4, {0, 1, 2, 3, 2, 1, 2, 1}, 0.5, 53, 0.5f);
    a.Play(piano, rng);

    // From bar 5 the tune arrives; from bar 9 the music box and the vibraphone join it.
    Track flute{Flute, 0.45f, 0.1f, 0.35f};
    std::vector<Note> tune = MakeMelody(key, chords, 4, HomeTune(), rng);
    for (const Note& n : tune)
        if (n.beat >= 16.0) flute.notes.push_back(n);
    a.Play(flute, rng);
    Track box{MusicBox, 0.4f, 0.3f, 0.35f};
    for (const Note& n : tune)
        if (n.beat >= 32.0) box.notes.push_back({n.beat, n.beats, n.midi + 12.0, n.velocity * 0.8f, 0.0f});
    a.Play(box, rng);
    Track vibes{Vibes, 0.3f, -0.35f, 0.35f};
    vibes.notes = MakeArpeggio(key, std::vector<int>(chords.begin() + 8, chords.end()), 4, {0, 2, 1, 3, 2, 1, 0, 2}, 0.5, 53, 0.5f, 32.0);
    a.Play(vibes, rng);

    Track bass{Bass, 0.5f, 0.0f, 0.1f};
    bass.notes = MakePattern(key, std::vector<int>(chords.begin() + 4, chords.end()), 4, {{0, 2.5, 0}, {3, 0.9, 2, 0.7f}}, 41, 0.7f, 16.0);
    bass.notes.push_back({64.0, 3.5, key.Midi(0) - 24.0, 0.8f, 0.0f});
    a.Play(bass, rng);

    // The last chord: held, with bells struck on its notes.
    Track last{Pad, 0.35f, 0.0f, 0.6f};
    last.width = 0.8f;
    for (int degree : {0, 2, 4, 7}) last.notes.push_back({64.0, 3.5, key.Midi(degree) - 12.0, 0.6f, 0.0f});
    a.Play(last, rng);
    Track bells{SmallBell, 0.45f, 0.0f, 0.6f};
    const int bellDegrees[] = {7, 11, 9, 14};
    for (int k = 0; k < 4; ++k) bells.notes.push_back({64.0 + 0.5 * k, 1.0, key.Midi(bellDegrees[k]), 0.7f, -0.6f + 0.4f * k});
    a.Play(bells, rng);
    return ToClip(a.Finish(), c.rate);
}

}  // namespace soundgen::music
