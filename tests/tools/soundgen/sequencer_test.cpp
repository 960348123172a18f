// The sequencer: scale degrees in every octave, melodies that keep to their chords and range, and a
// loop whose tails ring on across its seam.
#include <gtest/gtest.h>

#include <set>

#include "soundgen/measure.h"
#include "soundgen/sequencer.h"

namespace soundgen {
namespace {

constexpr double kSequencerRate = 22050;

struct DegreeCase {
    int degree;
    double midi;
};

class ScaleDegreeTest : public ::testing::TestWithParam<DegreeCase> {};

TEST_P(ScaleDegreeTest, WrapsIntoOtherOctaves) {
    EXPECT_EQ(scales::Major(60).Midi(GetParam().degree), GetParam().midi);
}

INSTANTIATE_TEST_SUITE_P(CMajor, ScaleDegreeTest,
                         ::testing::Values(DegreeCase{0, 60}, DegreeCase{2, 64}, DegreeCase{6, 71}, DegreeCase{7, 72}, DegreeCase{9, 76},
                                           DegreeCase{-1, 59}, DegreeCase{-7, 48}, DegreeCase{-8, 47}, DegreeCase{-15, 35}));

// Over many seeds: every note lies in the style's range and inside the piece, notes on the strong
// beats belong to the bar's chord, and each eight-bar phrase ends on the tonic held to the bar's end.
TEST(Melody, KeepsToItsChordsRangeAndCadence) {
    Scale key = scales::Major(60);
    std::vector<int> chords = {0, 5, 3, 4, 0, 5, 4, 0, 3, 4, 2, 5, 1, 4, 4, 0};
    MelodyStyle style;
    style.rhythms = {{0, 1, 1.5, 2, 3}, {0, 0.5, 1, 2, 2.5, 3}, {0, 2, 3, 3.5}};
    style.low = 7;
    style.high = 16;
    auto pitchClasses = [&](int chord) {
        std::set<int> out;
        for (int d : ChordDegrees(chord, 3)) out.insert(static_cast<int>(key.Midi(d)) % 12);
        return out;
    };
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Rng rng(seed);
        std::vector<Note> notes = MakeMelody(key, chords, 4, style, rng);
        ASSERT_FALSE(notes.empty());
        for (const Note& n : notes) {
            EXPECT_GE(n.midi, key.Midi(style.low)) << "seed " << seed;
            EXPECT_LE(n.midi, key.Midi(style.high)) << "seed " << seed;
            EXPECT_GE(n.beat, 0.0);
            EXPECT_LE(n.beat + n.beats, 64.0 + 1e-9) << "seed " << seed;
            double inBar = std::fmod(n.beat, 4.0);
            if (inBar == 0.0 || inBar == 2.0) {
                int bar = static_cast<int>(n.beat / 4.0);
                EXPECT_TRUE(pitchClasses(chords[static_cast<std::size_t>(bar)]).count(static_cast<int>(n.midi) % 12))
                    << "seed " << seed << ", beat " << n.beat << ": MIDI " << n.midi << " is not in the bar's chord";
            }
        }
        for (double closing : {28.0, 60.0}) {
            auto it = std::find_if(notes.begin(), notes.end(), [&](const Note& n) { return n.beat == closing; });
            ASSERT_NE(it, notes.end()) << "seed " << seed << ": no note closes the phrase at beat " << closing;
            EXPECT_EQ(static_cast<int>(it->midi) % 12, 0) << "seed " << seed;
            EXPECT_DOUBLE_EQ(it->beats, 4.0) << "seed " << seed;
        }
    }
}

// A note struck just before the loop's end rings on at its start, continuously across the seam; a
// one-off piece keeps the ringing as its ending instead.
TEST(Arrangement, FoldsTailsOntoTheLoopStart) {
    for (bool loop : {true, false}) {
        PieceSettings s;
        s.bpm = 60;
        s.beats = 2;
        s.loop = loop;
        s.tailSeconds = 3;
        s.reverb = {1.0, 0.5, 0.01, 1.0, 100.0};
        Arrangement a(s, kSequencerRate);
        Track t{Marimba, 1.0f, 0.0f, 0.3f};
        t.jitterMs = 0;
        t.notes = {{1.9, 1.0, 64, 0.8f, 0.0f}};
        Rng rng(5);
        a.Play(t, rng);
        Stereo out = a.Finish();
        double early = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.2 * kSequencerRate); ++i) early = std::max(early, static_cast<double>(std::fabs(out.l[i])));
        if (loop) {
            ASSERT_EQ(out.frames(), static_cast<std::size_t>(2 * kSequencerRate));
            EXPECT_GT(early, 0.1) << "the ring of the last note is missing from the loop's start";
            EXPECT_TRUE(SeamIsClean(out.l)) << "seam ratio " << SeamRatio(out.l);
            EXPECT_TRUE(SeamIsClean(out.r)) << "seam ratio " << SeamRatio(out.r);
        } else {
            EXPECT_GT(out.frames(), static_cast<std::size_t>(2.5 * kSequencerRate)) << "the ending was cut";
            EXPECT_EQ(early, 0.0);
        }
    }
}

}  // namespace
}  // namespace soundgen
