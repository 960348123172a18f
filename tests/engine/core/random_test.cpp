// The shared random numbers: repeatable from a seed, within their ranges, covering them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

using engine::Random;

namespace {

// Checks the shared generator by seeding it and drawing from it, first for repeatable sequences,
// then for limits and spread. The generator's state is global, so a test calls InitState before
// drawing.
TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(-5.0f, 5.0f));
        for (int i = 0; i < 8; ++i) out.push_back(float(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(42);
    const auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);
}

TEST(RandomTest, DrawsStayInTheirRangesAndCoverThem) {
    Random::InitState(7);
    std::vector<int> counts(4, 0);
    float lo = 1, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        // The upper end is excluded for integers: 3 to 7 gives four values, one for each counter.
        const int k = Random::Range(3, 7);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 7);
        ++counts[size_t(k - 3)];
        const float f = Random::Range(0.7f, 1.3f);
        ASSERT_GE(f, 0.7f);
        ASSERT_LE(f, 1.3f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    // 4000 draws over four values average 1000 each with a standard deviation of about 27, so 120
    // is a wide margin.
    for (int c : counts) EXPECT_NEAR(c, 1000, 120);
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its start
}

}  // namespace
