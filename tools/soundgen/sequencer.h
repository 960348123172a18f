// A tiny sequencer: scales and chords, note tracks with humanised timing, and the arrangement that
// renders tracks and layers into one piece (a seamless loop or a one-off with its natural ending).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "soundgen/instruments.h"
#include "soundgen/reverb.h"

namespace soundgen {

// A mode from a root note (MIDI number) and its steps in semitones within the octave.
struct Scale {
    int root = 60;
    std::vector<int> steps;
    // The MIDI note of a scale degree (0 the root; negative and large degrees wrap into other octaves).
    double Midi(int degree) const;
};

namespace scales {
Scale Major(int root);
Scale Minor(int root);
Scale Dorian(int root);
Scale Lydian(int root);
Scale Hijaz(int root);  // the "Phrygian dominant" of the desert
Scale PentatonicMajor(int root);
Scale PentatonicMinor(int root);
}  // namespace scales

// Degrees of a chord built in thirds on `degree` of a seven-note scale (`count` notes).
std::vector<int> ChordDegrees(int degree, int count = 3);

struct Note {
    double beat = 0;       // onset, in beats from the piece's start
    double beats = 1;      // held length, in beats
    double midi = 60;      // pitch (fractional for microtones); ignored by untuned voices that use freq
    float velocity = 0.8f;
    float pan = 0.0f;      // added to the track's pan
};

struct Track {
    Voice voice = nullptr;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverb = 0.2f;      // send to the piece's reverb
    float echo = 0.0f;        // send to the piece's echo
    float width = 0.0f;       // > 0: each note is played twice, slightly detuned, at ±width
    double jitterMs = 8.0;    // timing deviation (one standard deviation)
    float velocityJitter = 0.08f;
    double swing = 0.0;       // delay of off-beat eighths, as a fraction of an eighth
    std::vector<Note> notes;
};

struct PieceSettings {
    double bpm = 90;
    double beats = 64;          // length of the piece (the loop) in beats
    bool loop = true;           // false: keep the natural ending and let it ring out
    double tailSeconds = 8.0;   // room for tails past the end (folded onto the start of a loop)
    ReverbSettings reverb;
    double echoSeconds = 0.0;   // 0: no echo
    float echoFeedback = 0.35f;
    float peak = 0.7f;          // final peak and RMS bounds (linear)
    float rms = 0.12f;
    double loudness = 0;        // when below 0: the K-weighted level to reach instead of the RMS bound (dB)
};

// Renders tracks and free layers on one time line, then adds the reverb and echo, folds the tails of
// a loop onto its start and scales the result to the settings' bounds.
class Arrangement {
public:
    Arrangement(const PieceSettings& settings, double rate);

    double rate() const { return rate_; }
    double secondsPerBeat() const { return 60.0 / settings_.bpm; }
    std::size_t loopFrames() const { return loopFrames_; }
    double loopSeconds() const { return static_cast<double>(loopFrames_) / rate_; }
    std::size_t FrameOf(double beat) const;

    void Play(const Track& track, Rng& rng);
    // A layer of any length placed at `at` frames (folded like a note when it rings past the end).
    void Add(const Stereo& layer, std::size_t at, float gain, float reverb, float echo = 0.0f);
    void Add(const Mono& layer, std::size_t at, float gain, float pan, float reverb, float echo = 0.0f);
    // Dry, reverb-send and echo-send buses (frames past loopFrames() are the tail).
    Stereo& dry() { return dry_; }

    Stereo Finish();

private:
    PieceSettings settings_;
    double rate_;
    std::size_t loopFrames_;
    Stereo dry_, reverb_, echo_;
};

// Melodies: a phrase of bars, each with a chord (a scale degree); onsets from a rhythm chosen per bar.
struct MelodyStyle {
    std::vector<std::vector<double>> rhythms;  // per bar: onsets in beats from the bar's start
    int low = 0, high = 9;                     // allowed degrees
    double legato = 0.9;                       // held fraction of the gap to the next onset
    double leapChance = 0.2;
    float velocity = 0.75f;
};

// Writes a melody over `chords` (one chord degree per bar) in an A A' B A'' shape: the opening
// two-bar motif comes back over later chords, moved to fit them, and the last note rests on the tonic.
std::vector<Note> MakeMelody(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                             const MelodyStyle& style, Rng& rng, double startBeat = 0);

// Chords held for each bar, voiced near `centre` (MIDI) with the smallest movement between chords.
std::vector<Note> MakeChords(const Scale& scale, const std::vector<int>& chords, int beatsPerBar, int notes,
                             double centre, float velocity, double startBeat = 0);

// Arpeggios over the bar's chord: `pattern` gives, per onset, the chord-tone index (may exceed the
// chord's size to climb an octave) and `step` the beats between onsets.
std::vector<Note> MakeArpeggio(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                               const std::vector<int>& pattern, double step, double lowMidi, float velocity,
                               double startBeat = 0);

// One onset of a bar pattern: `tone` indexes the bar's chord tones climbing from the pattern's low
// note (3 and more go up an octave; negative is a rest). Untuned patterns ignore it.
struct Hit {
    double beat;
    double beats;
    int tone = 0;
    float velocity = 1.0f;
};

// The same bar pattern over every bar, following the chords.
std::vector<Note> MakePattern(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                              const std::vector<Hit>& bar, double lowMidi, float velocity, double startBeat = 0);

// An untuned pattern repeated for `bars` bars at a fixed pitch.
std::vector<Note> Repeat(const std::vector<Hit>& bar, int bars, int beatsPerBar, double midi, float velocity,
                         double startBeat = 0);

// Appends `more` to `notes`.
void Append(std::vector<Note>& notes, const std::vector<Note>& more);

}  // namespace soundgen
