// A tiny sequencer: scales and chords, note tracks with humanised timing, and the arrangement that
// renders them.
//
// Design notes: a loop is rendered as one period of the endlessly repeated piece. Every sound starts
// inside [0, loop) and may ring past it into a tail buffer; the reverb and echo run over the whole
// buffer; the tail is then added back onto the start. The start therefore carries the echoes and
// ringing notes of the loop's end, exactly as it will when the loop repeats, so the seam is as
// continuous as any other instant of the piece. Humanised onsets that fall before zero wrap to the end.
#include "soundgen/sequencer.h"

#include <algorithm>

#include "soundgen/measure.h"

namespace soundgen {

// Splits the degree into an octave and an index into `steps`, rounding the octave down for
// negative degrees too, because plain integer division would round towards zero and leave a
// negative index. In a seven-note scale degree -1 gives octave -1 and index 6, the scale's top
// step one octave lower; degree -7 gives octave -1 and index 0. `steps` must not be empty.
double Scale::Midi(int degree) const {
    int n = static_cast<int>(steps.size());
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return root + 12 * octave + steps[static_cast<std::size_t>(degree - octave * n)];
}

namespace scales {
Scale Major(int root) { return {root, {0, 2, 4, 5, 7, 9, 11}}; }
Scale Minor(int root) { return {root, {0, 2, 3, 5, 7, 8, 10}}; }
Scale Dorian(int root) { return {root, {0, 2, 3, 5, 7, 9, 10}}; }
Scale Lydian(int root) { return {root, {0, 2, 4, 6, 7, 9, 11}}; }
Scale Hijaz(int root) { return {root, {0, 1, 4, 5, 7, 8, 10}}; }
// With five steps the octave comes round at degree 5, so code that counts in degrees must take the
// octave size from `steps`. Chords built on every second degree are not plain triads here: degrees
// 0, 2 and 4 lie 0, 4 and 9 semitones above the root.
Scale PentatonicMajor(int root) { return {root, {0, 2, 4, 7, 9}}; }
Scale PentatonicMinor(int root) { return {root, {0, 3, 5, 7, 10}}; }
}  // namespace scales

// Takes every second degree and does not wrap at the octave: degree 4 with three notes gives 4, 6,
// 8. Scale::Midi later turns the 8 into the next octave's second note, so the chord keeps rising.
std::vector<int> ChordDegrees(int degree, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(degree + 2 * i);
    return out;
}

// The loop length is rounded to whole frames once, here, and the wrapping, trimming and folding
// all use that number. For example, 64 beats at 90 bpm and 48000 frames per second make 2048000
// frames. All three buses share one length, loop plus tail, so a frame index means the same
// instant in each.
Arrangement::Arrangement(const PieceSettings& settings, double rate)
    : settings_(settings),
      rate_(rate),
      loopFrames_(static_cast<std::size_t>(std::llround(settings.beats * 60.0 / settings.bpm * rate))) {
    std::size_t frames = loopFrames_ + static_cast<std::size_t>(settings.tailSeconds * rate);
    dry_ = Stereo(frames);
    reverb_ = Stereo(frames);
    echo_ = Stereo(frames);
}

std::size_t Arrangement::FrameOf(double beat) const {
    return static_cast<std::size_t>(std::max(0ll, std::llround(beat * secondsPerBeat() * rate_)));
}

// Renders each note through the track's voice and mixes it into the buses. The generator is shared
// by timing, velocity and the voices, so adding or removing a note changes the random choices of
// those after it.
void Arrangement::Play(const Track& track, Rng& rng) {
    double spb = secondsPerBeat();
    for (const Note& note : track.notes) {
        double beat = note.beat;
        double inBeat = beat - std::floor(beat);
        // Only onsets halfway through a beat swing, with a tolerance for rounding in the beat sum.
        // A swing of 0.3 moves beat 2.5 to 2.65.
        if (std::fabs(inBeat - 0.5) < 1e-6) beat += 0.5 * track.swing;
        long long onset = std::llround((beat * spb + track.jitterMs * 0.001 * rng.Gauss()) * rate_);
        long long loop = static_cast<long long>(loopFrames_);
        // The remainder keeps the sign of a negative onset, hence the added `loop` and the second
        // remainder: -300 in a loop of 2048000 frames becomes 2047700. The loop must be at least
        // one frame long.
        if (settings_.loop) onset = ((onset % loop) + loop) % loop;
        // This matters for one-off pieces, where a note jittered to before the start is moved to
        // frame 0 and not wrapped; the cast to an unsigned index in `place` relies on it.
        onset = std::max(0ll, onset);
        float velocity = std::clamp(note.velocity * (1.0f + track.velocityJitter * rng.Gauss()), 0.05f, 1.0f);
        NoteOn played{MidiToHz(note.midi), note.beats * spb, velocity};
        float pan = track.pan + note.pan;
        auto place = [&](const Mono& sound, float gain, float where) {
            std::size_t at = static_cast<std::size_t>(onset);
            MixInto(dry_, sound, at, gain, where);
            // The sends are scaled by the note's gain as well, so changing a track's gain keeps
            // its balance of dry and wet sound.
            if (track.reverb > 0) MixInto(reverb_, sound, at, gain * track.reverb, where);
            if (track.echo > 0) MixInto(echo_, sound, at, gain * track.echo, where);
        };
        // Velocity acts twice: the voice receives it in `played`, and it also scales the mix level
        // here.
        float gain = track.gain * velocity;
        if (track.width > 0) {
            // The voice is rendered twice, about 2.6 cents below and above the pitch, with
            // separate random draws. At 0.7 each, two unrelated signals add up to about the power
            // of one at full gain (2 * 0.49 = 0.98).
            NoteOn low = played, high = played;
            low.freq *= 0.9985;
            high.freq *= 1.0015;
            place(track.voice(low, rng, rate_), 0.7f * gain, pan - track.width);
            place(track.voice(high, rng, rate_), 0.7f * gain, pan + track.width);
        } else {
            place(track.voice(played, rng, rate_), gain, pan);
        }
    }
}

// `at` is used as given: unlike the onsets in Play, it is neither jittered nor wrapped into the
// loop.
void Arrangement::Add(const Stereo& layer, std::size_t at, float gain, float reverb, float echo) {
    MixInto(dry_, layer, at, gain);
    if (reverb > 0) MixInto(reverb_, layer, at, gain * reverb);
    if (echo > 0) MixInto(echo_, layer, at, gain * echo);
}

void Arrangement::Add(const Mono& layer, std::size_t at, float gain, float pan, float reverb, float echo) {
    MixInto(dry_, layer, at, gain, pan);
    if (reverb > 0) MixInto(reverb_, layer, at, gain * reverb, pan);
    if (echo > 0) MixInto(echo_, layer, at, gain * echo, pan);
}

// The order matters: effects run first so that their tails exist, then the tail is folded or
// trimmed, and the level is measured last, on the sound that is really returned. The buses
// themselves are left unchanged.
Stereo Arrangement::Finish() {
    Stereo out = dry_;
    AddReverb(reverb_, out, settings_.reverb, 1.0f, rate_);
    if (settings_.echoSeconds > 0) {
        AddEcho(echo_, out, settings_.echoSeconds, settings_.echoFeedback, 1.0f, rate_);
        // The echoes fade into the room too.
        Stereo echoes(out.frames());
        // The echo is rendered again into an empty buffer because `out` already holds the dry
        // sound and the reverb, which must not go through the reverb a second time.
        AddEcho(echo_, echoes, settings_.echoSeconds, settings_.echoFeedback, 1.0f, rate_);
        AddReverb(echoes, out, settings_.reverb, 0.5f, rate_);
    }
    if (settings_.loop) {
        FoldLoop(out, loopFrames_);
    } else {
        // Keep the ending until it has died away to -70 dB of the piece's peak.
        float peak = 0;
        for (std::size_t i = 0; i < out.frames(); ++i) peak = std::max({peak, std::fabs(out.l[i]), std::fabs(out.r[i])});
        // Trimming never goes below the piece's nominal length, so written silence at the end
        // survives. In an entirely silent piece the peak is 0, nothing is below the threshold, and
        // the full length stays.
        std::size_t end = out.frames();
        while (end > loopFrames_ && std::max(std::fabs(out.l[end - 1]), std::fabs(out.r[end - 1])) < 3e-4f * peak) --end;
        out.l.resize(end);
        out.r.resize(end);
        std::size_t fade = std::min<std::size_t>(end, static_cast<std::size_t>(0.5 * rate_));
        FadeEdges(out.l, 0, fade);
        FadeEdges(out.r, 0, fade);
    }
    if (settings_.loudness < 0) {
        float gain = DbToGain(settings_.loudness - Loudness(out, rate_)), peak = 0;
        for (std::size_t i = 0; i < out.frames(); ++i) peak = std::max({peak, std::fabs(out.l[i]), std::fabs(out.r[i])});
        // The peak bound wins over the loudness target. With a peak of 0.5, a gain of 2 and a
        // bound of 0.7, the gain drops to 1.4 and the piece stays quieter than asked.
        if (peak * gain > settings_.peak) gain = settings_.peak / peak;
        for (float& x : out.l) x *= gain;
        for (float& x : out.r) x *= gain;
    } else {
        Normalize(out, settings_.peak, settings_.rms);
    }
    return out;
}

namespace {

// Mirrors a degree at the bounds until it fits: within 0..9, 11 becomes 7 and -2 becomes 2. `low`
// must be less than `high`, since with equal bounds an outside degree would bounce forever.
int Reflect(int degree, int low, int high) {
    while (degree < low || degree > high) degree = degree < low ? 2 * low - degree : 2 * high - degree;
    return degree;
}

// The chord tone of the chord on `chord`, within [low, high], that lies nearest to `degree`.
int NearestChordTone(int degree, int chord, int octaveSize, int low, int high) {
    // The reflected degree is the answer when no chord tone lies in the range. On a tie the first
    // candidate found stays: for degree 3 over chord 0, tones 2 and 4 are equally near and 2 is
    // kept.
    int best = Reflect(degree, low, high), bestDistance = 1 << 20;
    for (int octave = -4; octave <= 4; ++octave) {
        for (int tone : ChordDegrees(chord, 3)) {
            int candidate = tone + octave * octaveSize;
            if (candidate < low || candidate > high) continue;
            if (std::abs(candidate - degree) < bestDistance) bestDistance = std::abs(candidate - degree), best = candidate;
        }
    }
    return best;
}

// The three vectors run in parallel, one entry per bar. The chord is stored so that a later
// placement can work out how far to move the degrees.
struct Motif {
    std::vector<std::size_t> rhythm;       // rhythm index per bar
    std::vector<int> chord;                // the chord each bar was written over
    std::vector<std::vector<int>> degrees;  // per bar: the degrees as written
};

}  // namespace

std::vector<Note> MakeMelody(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                             const MelodyStyle& style, Rng& rng, double startBeat) {
    int octave = static_cast<int>(scale.steps.size());
    // Strong onsets are the bar's start and its exact middle: 0 and 2 in a bar of four beats, 0
    // and 1.5 in a bar of three.
    auto strong = [&](double onset) { return std::fabs(onset) < 1e-9 || std::fabs(onset - beatsPerBar / 2.0) < 1e-9; };
    // The walk starts mid-range, and `fresh` carries this value from one motif to the next.
    // Placing a motif does not change it, so new material continues from the degrees as written,
    // not as moved.
    int previous = (style.low + style.high) / 2;

    auto fresh = [&](std::size_t firstBar) {
        Motif m;
        for (std::size_t b = firstBar; b < firstBar + 2 && b < chords.size(); ++b) {
            // Needs at least one rhythm in the style.
            std::size_t r = static_cast<std::size_t>(rng.Int(0, static_cast<int>(style.rhythms.size()) - 1));
            m.rhythm.push_back(r);
            std::vector<int> bar;
            for (double onset : style.rhythms[r]) {
                int degree;
                if (strong(onset)) {
                    degree = NearestChordTone(previous + rng.Int(-2, 2), chords[b], octave, style.low, style.high);
                } else if (rng.Chance(style.leapChance)) {
                    degree = previous + (rng.Chance(0.5) ? 1 : -1) * rng.Int(2, 4);
                } else {
                    degree = previous + (rng.Chance(0.5) ? 1 : -1);
                }
                degree = Reflect(degree, style.low, style.high);
                bar.push_back(degree);
                previous = degree;
            }
            m.chord.push_back(chords[b]);
            m.degrees.push_back(bar);
        }
        return m;
    };

    struct Placed {
        double beat;
        int degree;
    };
    std::vector<Placed> placed;
    auto place = [&](const Motif& m, std::size_t firstBar) {
        for (std::size_t k = 0; k < m.rhythm.size() && firstBar + k < chords.size(); ++k) {
            std::size_t bar = firstBar + k;
            const std::vector<double>& onsets = style.rhythms[m.rhythm[k]];
            // The bar moves with the chord, by the smallest step that follows it (up or down).
            int shift = ((chords[bar] - m.chord[k]) % octave + octave) % octave;
            // A rise of more than half an octave becomes a fall: in a seven-note scale, going from
            // chord 0 to chord 4 gives 4, which turns into -3, while chord 3 stays at +3.
            if (shift > octave / 2) shift -= octave;
            for (std::size_t j = 0; j < onsets.size(); ++j) {
                int degree = Reflect(m.degrees[k][j] + shift, style.low, style.high);
                // Moving or reflecting a degree can take it off the chord, so strong onsets are
                // fitted again.
                if (strong(onsets[j])) degree = NearestChordTone(degree, chords[bar], octave, style.low, style.high);
                placed.push_back({static_cast<double>(bar * beatsPerBar) + onsets[j], degree});
            }
        }
    };

    // Phrases of eight bars: A A' B A'' where A returns in every phrase and B is new each time.
    Motif a = fresh(0);
    for (std::size_t phrase = 0; phrase < chords.size(); phrase += 8) {
        place(a, phrase);
        place(a, phrase + 2);
        place(fresh(phrase + 4), phrase + 4);
        place(a, phrase + 6);
        // The phrase closes on the tonic, held to the bar's end.
        double closing = static_cast<double>((std::min(phrase + 8, chords.size()) - 1) * beatsPerBar);
        while (!placed.empty() && placed.back().beat > closing - 1e-9) placed.pop_back();
        int last = placed.empty() ? (style.low + style.high) / 2 : placed.back().degree;
        // The loop below picks the nearest whole octave of the root; this chord tone of the tonic
        // triad remains only if none is in range. Within 0..9 in a seven-note scale, a last degree
        // of 4 closes on 7, and 3 closes on 0.
        int tonic = NearestChordTone(last, 0, octave, style.low, style.high), bestDistance = 1 << 20;
        for (int d = style.low; d <= style.high; ++d)
            if (d % octave == 0 && std::abs(d - last) < bestDistance) bestDistance = std::abs(d - last), tonic = d;
        placed.push_back({closing, tonic});
    }

    std::vector<Note> notes;
    double end = static_cast<double>(chords.size() * beatsPerBar);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        double next = i + 1 < placed.size() ? placed[i + 1].beat : end;
        // A note ends a phrase when the next one falls in another block of eight bars: in
        // four-beat bars, beats 28 and 32 give blocks 0 and 1. Such a note is held for the whole
        // gap, without the legato factor.
        bool last = i + 1 == placed.size() || std::floor(placed[i + 1].beat / (8.0 * beatsPerBar)) !=
                                                 std::floor(placed[i].beat / (8.0 * beatsPerBar));
        double held = last ? next - placed[i].beat : (next - placed[i].beat) * style.legato;
        float accent = strong(std::fmod(placed[i].beat, beatsPerBar)) ? 1.0f : 0.85f;
        notes.push_back({startBeat + placed[i].beat, held, scale.Midi(placed[i].degree), style.velocity * accent, 0.0f});
    }
    return notes;
}

std::vector<Note> MakeChords(const Scale& scale, const std::vector<int>& chords, int beatsPerBar, int notes,
                             double centre, float velocity, double startBeat) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (int degree : ChordDegrees(chords[bar], notes)) {
            double midi = scale.Midi(degree);
            // Moves each tone on its own to the octave nearest `centre`, at most six semitones
            // away, which is what produces inversions. With a centre of 60, 67 becomes 55 while 64
            // stays.
            midi += 12.0 * std::round((centre - midi) / 12.0);
            // The extra 0.15 beat lets each chord overlap the next one.
            out.push_back({startBeat + static_cast<double>(bar * beatsPerBar), beatsPerBar + 0.15, midi, velocity, 0.0f});
        }
    }
    return out;
}

std::vector<Note> MakeArpeggio(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                               const std::vector<int>& pattern, double step, double lowMidi, float velocity,
                               double startBeat) {
    std::vector<Note> out;
    // Counts on across bar lines and through rests, so a pattern whose length does not fit the bar
    // drifts against it. The pattern must not be empty.
    std::size_t k = 0;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<double> tones;
        for (int degree : ChordDegrees(chords[bar], 3)) tones.push_back(scale.Midi(degree));
        // Lifts or lowers the whole chord by octaves until its root is the first at or above
        // `lowMidi`: for 45, a root of 60 comes down to 48.
        double shift = 12.0 * std::ceil((lowMidi - tones[0]) / 12.0);
        for (double& t : tones) t += shift;
        // The small margin stops rounding in the repeated sum from adding an onset on the next
        // bar's first beat. `step` must be positive.
        for (double beat = 0; beat < beatsPerBar - 1e-9; beat += step, ++k) {
            int index = pattern[k % pattern.size()];
            if (index < 0) continue;  // a rest
            // Index 4 is the chord's second tone one octave up: 4 % 3 = 1 and 4 / 3 = 1.
            double midi = tones[static_cast<std::size_t>(index) % tones.size()] + 12.0 * (index / 3);
            out.push_back({startBeat + static_cast<double>(bar * beatsPerBar) + beat, step * 1.5, midi, velocity, 0.0f});
        }
    }
    return out;
}

std::vector<Note> MakePattern(const Scale& scale, const std::vector<int>& chords, int beatsPerBar,
                              const std::vector<Hit>& bar, double lowMidi, float velocity, double startBeat) {
    std::vector<Note> out;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        std::vector<double> tones;
        for (int degree : ChordDegrees(chords[b], 3)) tones.push_back(scale.Midi(degree));
        double shift = 12.0 * std::ceil((lowMidi - tones[0]) / 12.0);
        for (const Hit& hit : bar) {
            // Rests must be skipped before the remainder below, which would be negative and index
            // outside the tones.
            if (hit.tone < 0) continue;
            double midi = tones[static_cast<std::size_t>(hit.tone % 3)] + shift + 12.0 * (hit.tone / 3);
            out.push_back({startBeat + static_cast<double>(b * beatsPerBar) + hit.beat, hit.beats, midi, velocity * hit.velocity, 0.0f});
        }
    }
    return out;
}

std::vector<Note> Repeat(const std::vector<Hit>& bar, int bars, int beatsPerBar, double midi, float velocity,
                         double startBeat) {
    std::vector<Note> out;
    for (int b = 0; b < bars; ++b)
        for (const Hit& hit : bar)
            if (hit.tone >= 0) out.push_back({startBeat + b * beatsPerBar + hit.beat, hit.beats, midi, velocity * hit.velocity, 0.0f});
    return out;
}

// `more` must be a different vector from `notes`, as a vector's own range may not be inserted into
// itself.
void Append(std::vector<Note>& notes, const std::vector<Note>& more) { notes.insert(notes.end(), more.begin(), more.end()); }

}  // namespace soundgen
