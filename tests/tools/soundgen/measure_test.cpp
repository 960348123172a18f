// Listening through figures: the loop-seam measure tells clicks from continuity, and the level and
// spectrum figures read known signals right.
#include <gtest/gtest.h>

#include "soundgen/measure.h"

namespace soundgen {
namespace {

// Equals the 22050 frames of the seam signals below, so each lasts one second and its cycle count
// is also its frequency in Hz.
constexpr double kMeasureRate = 22050;

// `cycles` spans the whole buffer, not a second: a whole number wraps smoothly, while a fraction
// leaves the last sample out of phase with the first, which is 0.
Mono Sine(double cycles, std::size_t frames, double amp = 0.5) {
    Mono s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(amp * std::sin(kTau * cycles * static_cast<double>(i) / static_cast<double>(frames)));
    return s;
}

// `make` is a plain function pointer, so the lambdas given to it can't capture anything.
struct SeamCase {
    const char* name;
    Mono (*make)();
    bool clean;
};

class SeamTest : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamTest, TellsAClickFromAContinuousLoop) {
    Mono s = GetParam().make();
    EXPECT_EQ(SeamIsClean(s), GetParam().clean) << GetParam().name << ": ratio " << SeamRatio(s);
}

// A sine cut at 300.5 cycles ends near zero and restarts at zero, so only its slope flips; the
// value step alone looks normal. At 40.1 cycles the value itself drops from about 0.47 to 0. The
// 1e-6 cut has the same kink as the first, but some 120 dB below full scale it must count as
// clean.
INSTANTIATE_TEST_SUITE_P(
    Signals, SeamTest,
    ::testing::Values(
        SeamCase{"whole_cycles", [] { return Sine(300, 22050); }, true},
        SeamCase{"half_cycle_short", [] { return Sine(300.5, 22050); }, false},
        SeamCase{"quarter_cycle_short", [] { return Sine(300.25, 22050); }, false},
        SeamCase{"low_hum_cut", [] { return Sine(40.1, 22050, 0.8); }, false},
        SeamCase{"noise", [] {
                     Rng rng(3);
                     Mono s(22050);
                     for (float& x : s) x = 0.3f * rng.Noise();
                     return s;
                 }, true},
        SeamCase{"step_at_seam", [] {
                     Mono s = Sine(100, 22050, 0.3);
                     // The sine moves at most about 0.009 per sample, so 0.05 stands out at the
                     // seam. The same step recurs inside the buffer, at sample 200, and must not
                     // excuse it.
                     for (std::size_t i = 0; i < 200; ++i) s[i] += 0.05f;
                     return s;
                 }, false},
        SeamCase{"quiet_cut", [] { return Sine(300.5, 22050, 1e-6); }, true},
        SeamCase{"silence", [] { return Mono(22050, 0.0f); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Figures, ReadASineRight) {
    Mono s = Sine(1000.0 * 2.0, static_cast<std::size_t>(2 * kMeasureRate));  // 1 kHz for two seconds, amplitude 0.5
    Figures f = Measure(s, kMeasureRate, true);
    EXPECT_NEAR(f.seconds, 2.0, 1e-6);
    // Half of full scale is 20·log10(0.5) = -6.02 dB; a sine's RMS is its peak over √2, a further
    // 3.01 dB down.
    EXPECT_NEAR(f.peakDb, -6.02, 0.05);
    EXPECT_NEAR(f.rmsDb, -9.03, 0.05);
    EXPECT_NEAR(f.centroidHz, 1000.0, 30.0);
    EXPECT_GT(f.bands[1], 0.99);
    EXPECT_LT(f.seamJump, 0.2);
    EXPECT_NEAR(f.stereoCorrelation, 1.0, 1e-9);
}

struct LoudnessCase {
    double hz, low, high;  // the loudness of a sine relative to a 1 kHz sine of the same level
};

class LoudnessTest : public ::testing::TestWithParam<LoudnessCase> {};

// Sounds are levelled by how loud they are heard: deep rumble counts for less, presence for more.
TEST_P(LoudnessTest, WeighsTheSpectrumAsHeard) {
    auto tone = [](double hz, double amp) {
        Stereo s(static_cast<std::size_t>(kMeasureRate));
        for (std::size_t i = 0; i < s.frames(); ++i) s.l[i] = s.r[i] = static_cast<float>(amp * std::sin(kTau * hz * static_cast<double>(i) / kMeasureRate));
        return s;
    };
    // Subtracting the 1 kHz reading cancels the absolute scale, leaving just the frequency
    // weighting.
    double reference = Loudness(tone(1000, 0.25), kMeasureRate);
    double relative = Loudness(tone(GetParam().hz, 0.25), kMeasureRate) - reference;
    EXPECT_GE(relative, GetParam().low);
    EXPECT_LE(relative, GetParam().high);
    // Doubling the amplitude must add 20·log10(2) = 6.02 dB at every tested pitch, so the
    // weighting can't depend on level.
    EXPECT_NEAR(Loudness(tone(GetParam().hz, 0.5), kMeasureRate) - Loudness(tone(GetParam().hz, 0.25), kMeasureRate), 6.02, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Tones, LoudnessTest,
                         ::testing::Values(LoudnessCase{25, -12, -4}, LoudnessCase{120, -2.5, -0.2}, LoudnessCase{3000, 1.5, 4.0},
                                           LoudnessCase{8000, 2.0, 4.5}));

}  // namespace
}  // namespace soundgen
