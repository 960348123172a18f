// The world's shared helpers: the HSB form of colours and its short-arc blend, rounding with halves to
// even, and the blend of two gradients.
#include <gtest/gtest.h>

#include "game/world/HSBColor.h"
#include "game/world/Util.h"

using namespace engine;
using game::HSBColor;

namespace {

void ExpectHsb(const HSBColor& a, const HSBColor& b) {
    EXPECT_NEAR(a.h, b.h, 1e-5f);
    EXPECT_NEAR(a.s, b.s, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
}

struct ConversionCase {
    Color rgba;
    HSBColor hsb;
};

class HsbConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(HsbConversion, GoesBothWays) {
    const auto& c = GetParam();
    ExpectHsb(HSBColor(c.rgba), c.hsb);
    Color back = c.hsb.ToColor();
    EXPECT_NEAR(back.r, c.rgba.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgba.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgba.b, 1e-5f);
    EXPECT_NEAR(back.a, c.rgba.a, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Colours, HsbConversion,
                         ::testing::Values(ConversionCase{{1, 0, 0, 1}, {0, 1, 1, 1}}, ConversionCase{{0, 1, 0, 0.5f}, {1 / 3.0f, 1, 1, 0.5f}},
                                           ConversionCase{{0, 0, 1, 1}, {2 / 3.0f, 1, 1, 1}}, ConversionCase{{1, 0, 1, 1}, {5 / 6.0f, 1, 1, 1}},
                                           ConversionCase{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}}, ConversionCase{{0, 0, 0, 0}, {0, 0, 0, 0}},
                                           ConversionCase{{0.8f, 0.4f, 0.2f, 1}, {1 / 18.0f, 0.75f, 0.8f, 1}}));

struct BlendCase {
    const char* name;
    HSBColor a, b;
    float t;
    HSBColor expected;
};

class HsbBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(HsbBlend, FollowsTheRules) {
    const auto& c = GetParam();
    ExpectHsb(HSBColor::Lerp(c.a, c.b, c.t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HsbBlend,
    ::testing::Values(
        // The hue goes the short way round, through red, and stays within 0..1.
        BlendCase{"ShortArcUpThroughRed", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.25f, {0.95f, 1, 1}},
        BlendCase{"ShortArcDownThroughRed", {0.1f, 1, 1}, {0.9f, 1, 1}, 0.75f, {0.95f, 1, 1}},
        BlendCase{"ShortArcMeetsAtRed", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.5f, {1.0f, 1, 1}},
        BlendCase{"PlainArc", {0.2f, 0.4f, 0.2f, 0}, {0.4f, 0.8f, 0.6f, 1}, 0.5f, {0.3f, 0.6f, 0.4f, 0.5f}},
        // From or to black: hue and saturation are the other colour's, brightness and alpha blend.
        BlendCase{"FromBlack", {0.7f, 0.2f, 0, 1}, {0.3f, 0.9f, 1, 1}, 0.25f, {0.3f, 0.9f, 0.25f, 1}},
        BlendCase{"ToBlack", {0.3f, 0.9f, 1, 1}, {0.7f, 0.2f, 0, 0}, 0.25f, {0.3f, 0.9f, 0.75f, 0.75f}},
        // From or to a grey: the hue is the coloured one's, saturation blends.
        BlendCase{"FromGrey", {0.7f, 0, 0.5f}, {0.3f, 1, 0.5f}, 0.5f, {0.3f, 0.5f, 0.5f}},
        BlendCase{"ToGrey", {0.3f, 1, 0.5f}, {0.7f, 0, 0.5f}, 0.5f, {0.3f, 0.5f, 0.5f}},
        // t is clamped.
        BlendCase{"PastTheEnd", {0.2f, 0.4f, 0.2f}, {0.4f, 0.8f, 0.6f}, 3, {0.4f, 0.8f, 0.6f}},
        BlendCase{"BeforeTheStart", {0.2f, 0.4f, 0.2f}, {0.4f, 0.8f, 0.6f}, -1, {0.2f, 0.4f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundHalfEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, Rounds) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(game::Util::Round(c.value, c.decimals), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEven,
                         ::testing::Values(RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4}, RoundCase{-2.5, 0, -2}, RoundCase{5 / 3.0, 0, 2},
                                           RoundCase{2.4999, 0, 2}, RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38},
                                           RoundCase{1.2345678, 2, 1.23}, RoundCase{7, 2, 7}));

Gradient Make(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    Gradient g;
    g.SetKeys(std::move(colors), std::move(alphas));
    return g;
}

TEST(GradientBlend, SamplesBothGradientsAtTheirKeyTimesOnce) {
    Gradient a = Make({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    Gradient b = Make({{Color(0, 1, 0), 0}, {Color(0, 1, 0), 0.5f}, {Color(1, 1, 1), 1}}, {{1, 0.25f}});
    Gradient g = game::Util::Gradient::Lerp(a, b, 0.5f, false, false);
    // Times 0 and 1 of a, 0.5 of b (0 and 1 again are not repeated), then a's alpha times (known), b's 0.25.
    ASSERT_EQ(g.colorKeys.size(), 4u);
    ASSERT_EQ(g.alphaKeys.size(), 4u);
    std::vector<float> times;
    for (auto& k : g.colorKeys) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{0, 0.25f, 0.5f, 1}));  // kept in time order
    // At 0.5: a is (0.5, 0, 0.5) with alpha 0.5, b is green, alpha 1: the mean.
    const auto& mid = g.colorKeys[2];
    EXPECT_NEAR(mid.color.r, 0.25f, 1e-6f);
    EXPECT_NEAR(mid.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.color.b, 0.25f, 1e-6f);
    EXPECT_NEAR(g.alphaKeys[2].alpha, 0.75f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.5f).a, 0.75f, 1e-6f);
}

TEST(GradientBlend, LeavesOutAlphaOrColourKeyTimes) {
    Gradient a = Make({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.3f}, {0, 1}});
    Gradient b = Make({{Color(0, 1, 0), 0}, {Color(0, 1, 0), 1}}, {{1, 0}, {1, 0.6f}, {1, 1}});
    Gradient noAlpha = game::Util::Gradient::LerpNoAlpha(a, b, 1);
    ASSERT_EQ(noAlpha.colorKeys.size(), 2u);
    EXPECT_EQ(noAlpha.colorKeys[0].color, Color(0, 1, 0, 1));
    Gradient noColor = game::Util::Gradient::Lerp(a, b, 0, false, true);
    ASSERT_EQ(noColor.alphaKeys.size(), 4u);  // 0, 0.3, 1 of a and 0.6 of b
    EXPECT_EQ(noColor.alphaKeys[1].time, 0.3f);
    EXPECT_EQ(noColor.alphaKeys[2].time, 0.6f);
    EXPECT_NEAR(noColor.alphaKeys[2].alpha, 0, 1e-6f);  // t 0: a's alpha at 0.6
}

}  // namespace
