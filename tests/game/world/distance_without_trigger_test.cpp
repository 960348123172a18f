// The distance components without a trigger: ParticleRateOnDistance's bands, rounded rates and polling;
// the goal blends of an interface colour, a position and an interface scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/ui/graphic.h"
#include "game/world/ParticleRateOnDistance.h"
#include "game/world/LerpUiColorOnPlayerPosition.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// An empty fixture that gives these tests a suite name of their own; the world loading and player
// movement come from the base class.
class DistanceWithoutTriggerTest : public test::WorldTest {};

// One authored rate and the two reduced rates expected from it. Despite its name, quarter is a
// third of the initial rate: 30 gives 10.
struct TriggerlessRateCase {
    float initial, half, quarter;
};

class ParticleRateBands : public DistanceWithoutTriggerTest, public ::testing::WithParamInterface<TriggerlessRateCase> {};

// The reduced rates are read straight after loading, with no step in between, so they have to be
// computed by then.
TEST_P(ParticleRateBands, DividesTheRateRoundingHalvesToEven) {
    const TriggerlessRateCase& c = GetParam();
    LoadWorld(R"({"name": "Field", "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": )" + std::to_string(c.initial) +
              R"(}}, {"type": "ParticleRateOnDistance"}]})");
    auto* r = Find("Field")->GetComponent<game::ParticleRateOnDistance>();
    EXPECT_EQ(r->HalfEmissionRate, c.half);
    EXPECT_EQ(r->QuarterEmissionRate, c.quarter);
}

// 5, 7 and 9 halve to 2.5, 3.5 and 4.5, which must become 2, 4 and 4; rounding halves up would
// give 3 and 5 for the first and last. Their thirds, 1.67, 2.33 and 3, become 2, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateBands, ::testing::Values(TriggerlessRateCase{5, 2, 2}, TriggerlessRateCase{7, 4, 2}, TriggerlessRateCase{9, 4, 3}, TriggerlessRateCase{30, 15, 10}));

TEST_F(DistanceWithoutTriggerTest, ParticleRateFollowsTheBandsEveryLoop) {
    // The component's object comes first: the player is found although it is activated later.
    LoadWorld(R"({"name": "Field", "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 30}},
                                                   {"type": "ParticleRateOnDistance", "LoopSeconds": 1}]})", {60, 0, 0});
    auto rate = [] { return Find("Field")->GetComponent<ParticleSystem>()->emission.rateOverTime.constant; };
    Step(kFrame);
    EXPECT_EQ(rate(), 10);  // beyond 50
    MovePlayer({50, 0, 0});
    EXPECT_EQ(rate(), 10);  // not looked at again until the loop comes round
    // 40 frames make up the one-second loop, so a poll is sure to fall after the move.
    Step(kFrame, 40);
    EXPECT_EQ(rate(), 15);  // at 50: the middle band
    // One frame more than a full loop, so the next poll has seen the player at 20, where the full
    // rate applies again.
    MovePlayer({20, 0, 0}, 41);
    EXPECT_EQ(rate(), 30);
}

// The blend factor is the player's distance to the goal over the distance at the start, here 100.
// At 50 it is 0.5, halfway between the two colours in all four channels, alpha included.
TEST_F(DistanceWithoutTriggerTest, InterfaceColourReachesTheEndColourWithinTheThreshold) {
    LoadWorld(R"({"name": "Goal", "position": [0, 0, 0]},
                 {"name": "Tint", "components": [{"type": "Image", "color": [1, 1, 1, 1]},
                     {"type": "LerpUiColorOnPlayerPosition", "TargetUI": {"ref": "Tint"}, "EndPlayerTarget": {"ref": "Goal"},
                      "EndColor": [1, 0, 0, 0]}]})",
              {100, 0, 0});
    auto* image = Find("Tint")->GetComponent<ui::Image>();
    Step(kFrame);
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
    MovePlayer({50, 0, 0});
    EXPECT_EQ(image->color, Color(1, 0.5f, 0.5f, 0.5f));
    MovePlayer({5.5f, 0, 0});
    // Just outside the threshold the blend still applies: 5.5 / 100 leaves an alpha of about
    // 0.055.
    EXPECT_GT(image->color.a, 0.05f);
    // Without the snap, alpha would still be 0.05 here, so the exact comparison proves that the
    // threshold itself counts as arrived.
    MovePlayer({5, 0, 0});  // 5 % of the way: exactly the end colour
    EXPECT_EQ(image->color, Color(1, 0, 0, 0));
    MovePlayer({130, 0, 0});  // further than at the start: capped
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
}

// Both components measure from the player to Goal, not to the object they sit on, so Mover's own
// travel does not disturb the scale.
TEST_F(DistanceWithoutTriggerTest, PositionEasesAndInterfaceScaleFollowsLinearly) {
    LoadWorld(R"({"name": "Goal"},
                 {"name": "Badge"},
                 {"name": "Mover", "position": [0, 10, 0], "components": [
                     {"type": "MovementLerpOverPlayerPosition", "EndPlayerTarget": {"ref": "Goal"}, "TargetPosition": [0, 0, 0]},
                     {"type": "ScaleUiImageOnPlayerPosition", "EndPlayerTarget": {"ref": "Goal"}, "TargetUI": {"ref": "Badge"}, "EndScale": 3}]})",
              {40, 0, 0});
    Step(kFrame);
    MovePlayer({10, 0, 0});  // a quarter of the start distance: eased 0.15625
    // 0.25² x (3 - 2 x 0.25) = 0.15625 of the 10 units of height remain.
    EXPECT_VEC_NEAR(Find("Mover")->transform().position(), Vec3(0, 1.5625f, 0), 1e-5f);
    // Not eased: 3 + (1 - 3) x 0.25 = 2.5.
    EXPECT_VEC_NEAR(Find("Badge")->transform().localScale(), Vec3(2.5f), 1e-5f);
    MovePlayer({0, 0, 0});
    EXPECT_VEC_NEAR(Find("Mover")->transform().position(), Vec3(0, 0, 0), 1e-5f);
    EXPECT_VEC_NEAR(Find("Badge")->transform().localScale(), Vec3(3), 1e-5f);
}

// A start distance of zero leaves nothing to divide by, so the component warns once and takes the
// end value.
TEST_F(DistanceWithoutTriggerTest, APlayerStartingAtTheGoalCountsAsArrived) {
    // Created before the world loads, so that a warning given during loading is counted too.
    test::LogCapture log(LogLevel::Warning);
    LoadWorld(R"({"name": "Goal", "position": [4, 0, 0]},
                 {"name": "Badge"},
                 {"name": "Mover", "components": [{"type": "ScaleUiImageOnPlayerPosition", "EndPlayerTarget": {"ref": "Goal"},
                                                   "TargetUI": {"ref": "Badge"}, "EndScale": 3}]})",
              {4, 0, 0});
    Step(kFrame);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    MovePlayer({20, 0, 0});
    // Still the end scale at 20 from the origin: walking away does not start a blend.
    EXPECT_EQ(Find("Badge")->transform().localScale(), Vec3(3));
}

}  // namespace
