// First-person movement: input speed, jumps, momentum in the air, sliding, speed indicators, touch speed.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "game/player/FirstPersonDrifter.h"
#include "game/player/SetPlayerSpeed.h"
#include "tests/game/player/player_fixture.h"

using namespace engine;
using game::FirstPersonDrifter;

namespace {

// Drives the player template through small JSON scenes with scripted keys and a gamepad, then
// checks the velocity, position and state flags of FirstPersonDrifter and CharacterController. All
// tests but the Android one go through Load, which builds the scene, steps it until the player has
// settled and leaves the player and its controller in the fixture for the assertions. Input is
// pressed only after that and takes effect through the next Step, so the order of press, step and
// check is part of each test. The tables hold cases that share a scene but differ in keys, slope,
// settings or starting position.
constexpr double kMoveFrame = 1.0 / 60;

class MovementTest : public test::PlayerTest {
protected:
    // Both strings are pasted into the scene as JSON text. drifter goes straight after the
    // component's type entry, so when not empty it must begin with a comma, as in ,
    // "enableRunning": true. The default settle of 10 frames is a sixth of a second; the slope
    // tests pass 30 so that a slide is already under way when they start checking.
    FirstPersonDrifter* Load(const std::string& objects, const std::string& at, const std::string& drifter = "", int settle = 10) {
        player = LoadWithPlayer(objects, at, R"({"type": "FirstPersonDrifter")" + drifter + "}");
        cc = player->GetComponent<CharacterController>();
        Step(kMoveFrame, settle);  // settle on the ground
        return player->GetComponent<FirstPersonDrifter>();
    }
    // Leaves out the vertical part, so gravity or a jump does not disturb a walking speed check.
    float HorizontalSpeed() const {
        Vec3 v = cc->velocity();
        return std::hypot(v.x, v.z);
    }
    // Both stay null until Load has run, and HorizontalSpeed dereferences cc, so a test has to
    // call Load first.
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
};

struct InputCase {
    const char* name;
    std::vector<Key> keys;
    // Scales the walking speed of 6: a stick at 0.5 should give 3.
    float stick;  // gamepad left stick forward, 0 for none
    float speed;
};
class InputSpeedTest : public MovementTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputSpeedTest, DiagonalIsNoFasterThanStraightAndHalfStickIsHalfSpeed) {
    const InputCase& c = GetParam();
    Load(test::kFloor, "[0, 1.1, 0]");
    for (Key k : c.keys) in().PressKey(k);
    // The gamepad is connected only for a stick case, so the key cases run with the keyboard
    // alone.
    if (c.stick != 0) {
        int pad = in().ConnectGamepad("Pad");
        in().SetGamepadAxis(pad, GamepadAxis::LeftY, c.stick);
    }
    // Half a second, after which the speed must have reached its steady value. Unlimited diagonal
    // input would show here as 6 × √2, about 8.49, instead of 6.
    Step(kMoveFrame, 30);
    EXPECT_NEAR(HorizontalSpeed(), c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputSpeedTest,
                         ::testing::Values(InputCase{"Forward", {Key::W}, 0, 6}, InputCase{"Strafe", {Key::D}, 0, 6},
                                           InputCase{"Diagonal", {Key::W, Key::D}, 0, 6},
                                           InputCase{"DiagonalBack", {Key::S, Key::A}, 0, 6}, InputCase{"HalfStick", {}, 0.5f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, HoldingJumpJumpsOnceAndANewJumpNeedsAGroundedRelease) {
    FirstPersonDrifter* d = Load(test::kFloor, "[0, 1.1, 0]");
    int jumps = 0;
    bool rising = false;
    // Counts jumps by their upward edge: a frame rising faster than 1 unit per second counts only
    // if the frame before it was not. One long rise is therefore one jump. rising is kept outside
    // the lambda so that a jump spanning two calls to run is not counted twice.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(kMoveFrame);
            bool up = cc->velocity().y > 1.0f;
            if (up && !rising) ++jumps;
            rising = up;
        }
    };
    in().PressKey(Key::Space);
    // 120 frames are 2 seconds, long enough for a held button to start a second and a third jump
    // if holding repeated it.
    run(120);  // a jump lasts 0.8 s with the defaults
    EXPECT_EQ(jumps, 1);
    // Released for one grounded frame: the next press jumps.
    in().ReleaseKey(Key::Space);
    // This one frame with the button up on the ground is what arms the next jump; pressing again
    // without a step between would look like a button that was never released.
    run(1);
    in().PressKey(Key::Space);
    run(1);
    EXPECT_EQ(jumps, 2);
    // Released only in the air: landing with the button held again gives no jump.
    run(10);
    in().ReleaseKey(Key::Space);
    // Press and release both fall inside the ascent: 1 + 10 + 5 frames are about 0.27 s, before
    // the top of a 0.8 s jump at 0.4 s. The following 120 frames then cover the landing with the
    // button down.
    run(5);  // still rising
    in().PressKey(Key::Space);
    run(120);
    EXPECT_EQ(jumps, 2);
    in().ReleaseKey(Key::Space);
    run(1);
    in().PressKey(Key::Space);
    run(2);
    EXPECT_EQ(jumps, 3);
    EXPECT_EQ(d->jumpTimer, 0);
}

TEST_F(MovementTest, WalkingOffALedgeKeepsTheVelocityWhateverThePlayerPresses) {
    // The ledge's top is at y = 2 and its edge at z = 5, so the player starts 2 units short of the
    // edge and walks off it with W.
    FirstPersonDrifter* d = Load(std::string(test::kFloor) +
                                     R"(, {"name": "Ledge", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [10, 2, 10]}]})",
                                 "[0, 3.1, 3]");
    in().PressKey(Key::W);
    // Standing on the ledge the player is at about 3.1, so a height below 2.5 means it has left
    // the edge and is falling.
    ASSERT_TRUE(RunUntil([&] { return player->transform().position().y < 2.5f; }, 3));
    ASSERT_FALSE(d->grounded);
    in().ReleaseKey(Key::W);
    in().PressKey(Key::S);
    in().PressKey(Key::A);
    int airborne = 0;
    // The cap of 120 frames ends the loop even if the player never lands.
    while (!d->grounded && airborne < 120) {
        Step(kMoveFrame);
        // The landing frame is left out of the checks, because ground input may already have
        // changed the velocity by then.
        if (d->grounded) break;
        ++airborne;
        // S and A ask for negative z and x, so any air control would pull these away from the 6
        // and 0 the player left the ledge with.
        EXPECT_NEAR(cc->velocity().z, 6.0f, 1e-3f);
        EXPECT_NEAR(cc->velocity().x, 0.0f, 1e-3f);
    }
    // Without this the loop could end at once and the velocity checks would pass without having
    // run.
    EXPECT_GT(airborne, 5);
    Step(kMoveFrame, 5);
    EXPECT_LT(cc->velocity().z, 0.0f);  // on the ground the input counts again
}

struct SlideCase {
    const char* name;
    float degrees;
    bool tagged;
    // A JSON member for the drifter, without the leading comma that Load needs; the test adds it.
    const char* flags;
    bool slides;
};
class SlideTest : public MovementTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, SlidesDownSteepOrTaggedGroundIgnoringInput) {
    const SlideCase& c = GetParam();
    // A long ramp rising towards +z through the origin.
    Quat tilt = math::Euler(-c.degrees, 0, 0);
    // The box is 1 thick, so moving its centre half a unit down along its own tilted axis puts the
    // top face through the origin at whatever angle.
    Vec3 centre = tilt * Vec3(0, -0.5f, 0);
    Vec3 e = math::EulerAngles(tilt);
    char ramp[400];
    std::snprintf(ramp, sizeof ramp,
                  R"({"name": "Ramp", "tag": "%s", "position": [%f, %f, %f], "rotation": [%f, %f, %f], "components": [{"type": "BoxCollider", "size": [10, 1, 60]}]})",
                  c.tagged ? "Slide" : "Untagged", centre.x, centre.y, centre.z, e.x, e.y, e.z);
    // Its top is at y = -39.5, far below the ramp, so it cannot hold the player up or stop the
    // slide while the test runs.
    const std::string deepFloor = R"({"name": "Floor", "position": [0, -40, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]})";
    FirstPersonDrifter* d = Load(deepFloor + "," + ramp, "[0, 1.6, 0]", std::string(", ") + c.flags, 30);
    in().PressKey(Key::W);  // uphill
    float z0 = player->transform().position().z;
    Step(kMoveFrame, 30);
    float dz = player->transform().position().z - z0;
    if (c.slides) {
        // At 55 degrees the horizontal slide speed is about 2.87, which over these 30 frames makes
        // some 1.4 units, well past the bound.
        EXPECT_LT(dz, -0.5f);
        EXPECT_FALSE(d->playerControl);
        // Along the surface at the slide speed.
        float along = 5.0f * std::cos(c.degrees * kDeg2Rad);
        // Only the horizontal share of the slide speed of 5 shows in z: 5 × cos 55° is about 2.87,
        // 5 × cos 15° about 4.83. The sign is negative because the ramp rises towards +z.
        EXPECT_NEAR(cc->velocity().z, -along, 0.3f);
    } else {
        EXPECT_TRUE(d->playerControl);
        // The bound allows both outcomes without a slide: walking uphill, or being held in place
        // by a slope too steep to climb.
        EXPECT_GT(dz, -0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(SlideCase{"SteepSlides", 55, false, R"("slideWhenOverSlopeLimit": true)", true},
                      SlideCase{"SteepWithoutTheSetting", 55, false, R"("slideWhenOverSlopeLimit": false)", false},
                      SlideCase{"TaggedSlides", 15, true, R"("slideOnTaggedObjects": true)", true},
                      SlideCase{"TaggedWithoutTheSetting", 15, true, R"("slideOnTaggedObjects": false)", false},
                      SlideCase{"GentleUntagged", 15, false, R"("slideWhenOverSlopeLimit": true, "slideOnTaggedObjects": true)", false},
                      // Flat tagged ground has no downhill to slide along, however noisy its probed normal.
                      SlideCase{"FlatTaggedWalks", 0, true, R"("slideOnTaggedObjects": true)", false},
                      SlideCase{"LevelButForNoiseTaggedWalks", 0.001f, true, R"("slideOnTaggedObjects": true)", false},
                      SlideCase{"BarelySlopingTaggedSlides", 2, true, R"("slideOnTaggedObjects": true)", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump is possible while sliding: the slide sets the velocity along the slope and the jump then
// replaces its upward part.
TEST_F(MovementTest, JumpingWhileSliding) {
    // Same ramp as in SlideTest at 55 degrees and untagged, so the slope limit alone causes the
    // slide.
    Quat tilt = math::Euler(-55, 0, 0);
    Vec3 centre = tilt * Vec3(0, -0.5f, 0);
    Vec3 e = math::EulerAngles(tilt);
    char ramp[400];
    std::snprintf(ramp, sizeof ramp,
                  R"({"name": "Ramp", "position": [%f, %f, %f], "rotation": [%f, %f, %f], "components": [{"type": "BoxCollider", "size": [10, 1, 60]}]})",
                  centre.x, centre.y, centre.z, e.x, e.y, e.z);
    const std::string deepFloor = R"({"name": "Floor", "position": [0, -40, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]})";
    FirstPersonDrifter* d = Load(deepFloor + "," + ramp, "[0, 1.6, 0]", R"(, "slideWhenOverSlopeLimit": true)", 30);
    ASSERT_TRUE(d->grounded);
    // Fatal, because a jump from a normal walk would prove nothing about sliding.
    ASSERT_FALSE(d->playerControl);  // sliding
    in().PressKey(Key::Space);
    Step(kMoveFrame);
    EXPECT_GT(d->moveDirection.y, 0.0f);
    EXPECT_LT(d->moveDirection.z, 0.0f);  // still carried downhill
    Step(kMoveFrame, 5);
    EXPECT_FALSE(d->grounded);
}

// With fewer than two speed indicators the blend cannot be made: the speed stays as it was and the
// player walks on at it.
struct FewIndicatorsCase {
    const char* name;
    const char* indicators;
    // Lets GoogleTest print a failing case by name; without it a struct like this is dumped as raw
    // bytes.
    friend void PrintTo(const FewIndicatorsCase& c, std::ostream* out) { *out << c.name; }
};

class FewIndicatorsTest : public MovementTest, public ::testing::WithParamInterface<FewIndicatorsCase> {};

TEST_P(FewIndicatorsTest, LeaveTheSpeedAndTheWalkAsTheyAre) {
    FirstPersonDrifter* d = Load(std::string(test::kFloor) + GetParam().indicators, "[0, 1.1, 0]", R"(, "DynamicWalkingSpeed": true)");
    // 6 is the plain walking speed, so neither a lone indicator's 2 nor a name that is no number
    // has changed it.
    EXPECT_FLOAT_EQ(d->speed, 6.0f);
    in().PressKey(Key::W);
    Step(kMoveFrame, 30);
    EXPECT_NEAR(HorizontalSpeed(), 6.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FewIndicatorsTest,
    ::testing::Values(FewIndicatorsCase{"None", ""},
                      FewIndicatorsCase{"One", R"(, {"name": "2", "tag": "DynamicWalkingSpeed", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})"},
                      FewIndicatorsCase{"OneWithANumberAndOneWithout",
                                        R"(, {"name": "2", "tag": "DynamicWalkingSpeed", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
                                           {"name": "fast", "tag": "DynamicWalkingSpeed", "position": [6, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IndicatorCase {
    const char* name;
    float x;
    float speed;
};
class IndicatorTest : public MovementTest, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorTest, SpeedBlendsBetweenTheTwoNearestIndicators) {
    // Indicators for 2 and 8 units per second: boxes 2 wide at x = 0 and x = 4, so their faces are at
    // x = 1 and x = 3.
    const char* indicators = R"(,
      {"name": "2", "tag": "DynamicWalkingSpeed", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
      {"name": "8", "tag": "DynamicWalkingSpeed", "position": [4, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
      {"name": "not a speed", "tag": "DynamicWalkingSpeed", "position": [0.5, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    FirstPersonDrifter* d = Load(std::string(test::kFloor) + indicators, "[" + std::to_string(GetParam().x) + ", 1.1, 0]",
                                 R"(, "DynamicWalkingSpeed": true)");
    // At x = 1.9 the player is 0.9 past the near face of a gap 2 wide: 0.9 / 2 = 0.45, giving 2 +
    // 6 × 0.45 = 4.7. At x = -8 it is 7 from the near face, where the same line would give 2 + 6 ×
    // 3.5 = 23, so the result must stop at 8.
    EXPECT_NEAR(d->speed, GetParam().speed, 1e-4f);
    // The third box overlaps the first and would be among the nearest, but its name is no number,
    // so it must not be in the list.
    EXPECT_EQ(d->SpeedIndicatorsArray.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorTest,
                         ::testing::Values(IndicatorCase{"OnTheNearestBoundary", 1.0f, 2.0f}, IndicatorCase{"InsideTheNearest", 0.4f, 2.0f},
                                           IndicatorCase{"Between", 1.9f, 2.0f + 6.0f * 0.45f},
                                           IndicatorCase{"PastTheFarOneClamped", -8.0f, 8.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, ZeroSpeedIsNotOverriddenByRunningOnAKeyboard) {
    FirstPersonDrifter* d = Load(std::string(test::kFloor) + R"(, {"name": "Speed", "components": [{"type": "SetPlayerSpeed", "Speed": 0}]})",
                                 "[0, 1.1, 0]", R"(, "enableRunning": true)");
    EXPECT_EQ(d->walkSpeed, 0);
    in().PressKey(Key::W);
    // Shift with running enabled would normally give the run speed of 10; a walking speed of 0 has
    // to win over it.
    in().PressKey(Key::LeftShift);
    Step(kMoveFrame, 20);
    EXPECT_NEAR(HorizontalSpeed(), 0.0f, 1e-4f);
    d->NewSpeed(4);
    Step(kMoveFrame, 5);
    EXPECT_NEAR(HorizontalSpeed(), 10.0f, 1e-3f);  // running again, now that walking has a speed
}

class AndroidMovementTest : public test::PlayerTest {
protected:
    // The platform goes through the base constructor because that sets it before it creates the
    // controller manager, which the test expects to report the mobile version.
    AndroidMovementTest() : PlayerTest(game::Platform::Android) {}
};

TEST_F(AndroidMovementTest, TouchDevicesWalkAtTheMeanOfWalkAndRunSpeedWhateverTheSettings) {
    ASSERT_EQ(cm->LastControllerVersion(), game::ControllerVersion::Mobile);
    GameObject* p = LoadWithPlayer(test::kFloor, "[0, 1.1, 0]", R"({"type": "FirstPersonDrifter", "enableRunning": true})");
    auto* d = p->GetComponent<FirstPersonDrifter>();
    Step(kMoveFrame, 5);
    // (6 + 10) / 2 = 8, although enableRunning is on and no key is pressed.
    EXPECT_EQ(d->speed, 8.0f);
    d->NewSpeed(0);  // stops a keyboard player; a touch player still walks at (0 + 10) / 2
    Step(kMoveFrame, 2);
    EXPECT_EQ(d->speed, 5.0f);
}

}  // namespace
