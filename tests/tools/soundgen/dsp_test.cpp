// Building blocks: folding a loop's tail, filter shapes, the tuning of the voices, periodic textures.
#include <gtest/gtest.h>

#include <numeric>

#include "soundgen/instruments.h"
#include "soundgen/measure.h"
#include "soundgen/nature.h"

namespace soundgen {
namespace {

constexpr double kRate = 22050;

struct FoldCase {
    std::size_t frames, loop;
};

class FoldLoopTest : public ::testing::TestWithParam<FoldCase> {};

// Every frame past the loop lands on its position modulo the loop, however many times it wraps.
TEST_P(FoldLoopTest, AddsEachFrameOntoItsPlaceInTheLoop) {
    FoldCase c = GetParam();
    Mono s(c.frames);
    std::iota(s.begin(), s.end(), 1.0f);
    Mono expected(c.loop, 0.0f);
    for (std::size_t i = 0; i < c.frames; ++i) expected[i % c.loop] += s[i];
    FoldLoop(s, c.loop);
    EXPECT_EQ(s, expected);
}

INSTANTIATE_TEST_SUITE_P(Tails, FoldLoopTest,
                         ::testing::Values(FoldCase{10, 10}, FoldCase{13, 10}, FoldCase{20, 10}, FoldCase{37, 10}, FoldCase{5, 1}));

// The gain of a filter for a steady sine, after the filter has settled.
double GainDb(Biquad filter, double hz) {
    double peak = 0;
    for (int i = 0; i < 8000; ++i) {
        float y = filter.Process(static_cast<float>(std::sin(kTau * hz * i / kRate)));
        if (i > 4000) peak = std::max(peak, static_cast<double>(std::fabs(y)));
    }
    return GainToDb(peak);
}

struct FilterCase {
    Biquad::Type type;
    double gainDb, toneHz, low, high;  // the filter's own gain, and the range expected at the tone
};

class FilterShapeTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterShapeTest, PassesAndStopsWhereItsShapeSays) {
    FilterCase c = GetParam();
    double db = GainDb(Biquad(c.type, 1000.0, 0.707, kRate, c.gainDb), c.toneHz);
    EXPECT_GE(db, c.low) << "tone " << c.toneHz;
    EXPECT_LE(db, c.high) << "tone " << c.toneHz;
}

using T = Biquad::Type;
INSTANTIATE_TEST_SUITE_P(Shapes, FilterShapeTest,
                         ::testing::Values(FilterCase{T::LowPass, 0, 100, -0.5, 0.5}, FilterCase{T::LowPass, 0, 8000, -100, -30},
                                           FilterCase{T::HighPass, 0, 100, -100, -30}, FilterCase{T::HighPass, 0, 8000, -0.5, 0.5},
                                           FilterCase{T::BandPass, 0, 1000, -0.5, 0.5}, FilterCase{T::BandPass, 0, 80, -100, -18},
                                           FilterCase{T::BandPass, 0, 9000, -100, -15}, FilterCase{T::Peak, 6, 1000, 5.5, 6.5},
                                           FilterCase{T::Peak, 6, 60, -0.5, 0.5}, FilterCase{T::LowShelf, -9, 50, -9.5, -8.0},
                                           FilterCase{T::HighShelf, -9, 9000, -9.5, -8.0}, FilterCase{T::HighShelf, -9, 60, -0.5, 0.5}));

// The frequency (within ±60 cents of `hz`, 1 cent apart) holding the most energy in the window.
double StrongestNear(const Mono& s, std::size_t from, std::size_t length, double hz) {
    double best = hz, bestPower = -1;
    for (int cents = -60; cents <= 60; ++cents) {
        double f = hz * std::pow(2.0, cents / 1200.0), re = 0, im = 0;
        for (std::size_t i = 0; i < length; ++i) {
            double w = 0.5 - 0.5 * std::cos(kTau * static_cast<double>(i) / static_cast<double>(length));
            re += w * s[from + i] * std::cos(kTau * f * static_cast<double>(i) / kRate);
            im += w * s[from + i] * std::sin(kTau * f * static_cast<double>(i) / kRate);
        }
        if (re * re + im * im > bestPower) bestPower = re * re + im * im, best = f;
    }
    return best;
}

struct TuningCase {
    const char* name;
    Voice voice;
    double midi;
};

class VoiceTuningTest : public ::testing::TestWithParam<TuningCase> {};

// A voice sounds the note it is asked for: within 5 cents, high notes included (where a string's
// delay of whole samples alone would be far out of tune).
TEST_P(VoiceTuningTest, SoundsTheRequestedPitch) {
    TuningCase c = GetParam();
    Rng rng(7);
    double hz = MidiToHz(c.midi);
    Mono note = c.voice(NoteOn{hz, 1.0, 0.7f}, rng, kRate);
    std::size_t from = static_cast<std::size_t>(0.05 * kRate), length = 4096;
    ASSERT_GE(note.size(), from + length);
    double measured = StrongestNear(note, from, length, hz);
    EXPECT_NEAR(1200.0 * std::log2(measured / hz), 0.0, 5.0) << c.name << " at MIDI " << c.midi;
}

INSTANTIATE_TEST_SUITE_P(Voices, VoiceTuningTest,
                         ::testing::Values(TuningCase{"pluck", Pluck, 40}, TuningCase{"pluck", Pluck, 69}, TuningCase{"pluck", Pluck, 93},
                                           TuningCase{"marimba", Marimba, 60}, TuningCase{"piano", Piano, 57},
                                           TuningCase{"bass", Bass, 36}, TuningCase{"pad", Pad, 64}, TuningCase{"bowed", Bowed, 55},
                                           TuningCase{"flute", Flute, 79}, TuningCase{"music box", MusicBox, 84}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + "_" + std::to_string(static_cast<int>(info.param.midi));
                         });

struct TextureCase {
    const char* name;
    Stereo (*make)(std::size_t frames, Rng& rng);
};

class PeriodicTextureTest : public ::testing::TestWithParam<TextureCase> {};

// A texture made for a loop of N frames repeats seamlessly at N, with an odd N and a short loop.
TEST_P(PeriodicTextureTest, RepeatsWithoutASeam) {
    Rng rng(11);
    for (std::size_t frames : {static_cast<std::size_t>(1.5 * kRate) + 7, static_cast<std::size_t>(4 * kRate) + 1}) {
        Stereo s = GetParam().make(frames, rng);
        ASSERT_EQ(s.frames(), frames);
        EXPECT_TRUE(SeamIsClean(s.l)) << GetParam().name << " left, ratio " << SeamRatio(s.l);
        EXPECT_TRUE(SeamIsClean(s.r)) << GetParam().name << " right, ratio " << SeamRatio(s.r);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textures, PeriodicTextureTest,
    ::testing::Values(
        TextureCase{"wind", [](std::size_t n, Rng& r) { return Wind(n, kRate, WindStyle{500, 0.8, 1.0, 0.9, 0.5, 0.3, 0.6, 1.0}, r); }},
        TextureCase{"drone", [](std::size_t n, Rng& r) {
                        return Drone(n, kRate, {{55.3, 1.0, 0.0, 0.0, 0.13}, {110.7, 0.5, 0.3, 0.8, 0.21}}, r);
                    }},
        TextureCase{"stream", [](std::size_t n, Rng& r) { return Stream(n, kRate, 40.0, r); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace soundgen
