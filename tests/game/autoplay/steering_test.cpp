// Mouse steering: whatever the view's response (slow, fast, inverted, smoothed, frozen at first), the
// view comes round to the wanted heading and settles there without swinging far past it.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "game/autoplay/LookSteering.h"

using game::LookSteering;

namespace {

// A view like the look components': each pixel turns `gain` degrees, averaged over the last `smoothing`
// frames, and nothing turns during the first `frozen` frames.
struct View {
    float gain;
    int smoothing;
    int frozen;
    float raw = 0;
    std::deque<float> history;
    int frame = 0;
    float Turn(float px) {
        if (frame++ >= frozen) raw += px * gain;
        history.push_back(raw);
        if (int(history.size()) > smoothing) history.pop_front();
        float sum = 0;
        for (float h : history) sum += h;
        return sum / float(history.size());
    }
};

struct ViewCase {
    const char* name;
    float yawGain, pitchGain;
    int smoothing, frozen;
};
class SteeringTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SteeringTest, ComesRoundToTheHeadingAndSettles) {
    const ViewCase& c = GetParam();
    View yaw{c.yawGain, c.smoothing, c.frozen}, pitch{c.pitchGain, c.smoothing, c.frozen};
    LookSteering steer;
    const float startYaw = 10, wantYaw = -160;  // 190 degrees the long way: the short way is 170
    float y = startYaw, p = 0, worstOvershoot = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        engine::Vec2 px = steer.Step(y, p, wantYaw, 25.0f);
        y = startYaw + yaw.Turn(px.x);
        p = pitch.Turn(px.y);
        if (f > c.frozen + 30) worstOvershoot = std::max(worstOvershoot, -LookSteering::AngleDelta(wantYaw, y));
    }
    EXPECT_LT(std::abs(LookSteering::AngleDelta(y, wantYaw)), 0.5f);
    EXPECT_LT(std::abs(p - 25), 0.5f);
    EXPECT_LT(worstOvershoot, 15.0f);  // turned the short way round, and not far past
    EXPECT_GT(steer.yawGain() * c.yawGain, 0);  // the sign was learnt
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringTest,
                         ::testing::Values(ViewCase{"AsGuessed", 0.1f, 0.1f, 1, 0}, ViewCase{"Slow", 0.01f, 0.02f, 5, 0},
                                           ViewCase{"Fast", 1.5f, 0.8f, 5, 0}, ViewCase{"InvertedPitch", 0.1f, -0.1f, 5, 0},
                                           ViewCase{"FrozenAtFirst", 0.09f, 0.09f, 5, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SteeringTest, AngleDeltaTakesTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    for (Case c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{-170, 170, -20}, Case{0, 180, 180}, Case{0, -180, 180},
                   Case{720, 45, 45}})
        EXPECT_FLOAT_EQ(LookSteering::AngleDelta(c.from, c.to), c.delta) << c.from << " -> " << c.to;
}

TEST(SteeringTest, AnAxisLeftAloneIsNotMoved) {
    LookSteering steer;
    for (int f = 0; f < 10; ++f) EXPECT_EQ(steer.Step(0, 40, std::nullopt, std::nullopt), engine::Vec2(0, 0));
}

}  // namespace
