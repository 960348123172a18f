// Camera look: smoothing, clamps, the freeze and fade-in at level start, invertY, the two factors.
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/GameManager.h"
#include "game/player/MouseLook.h"
#include "tests/game/player/player_fixture.h"

using namespace engine;
using game::MouseLook;
using game::RotationAxes;

namespace {

constexpr double kStep = 0.02;  // one frame, one physics step

class LookTest : public test::PlayerTest {
protected:
    MouseLook* MakeLook(RotationAxes axes, float freezeSeconds, const Vec3& startEuler = Vec3(0)) {
        GameObject* go = CreateGameObject("look");
        go->SetActive(false);
        go->transform().SetLocalEulerAngles(startEuler);
        auto* look = go->AddComponent<MouseLook>();
        look->axes = axes;
        look->FreezeSeconds = freezeSeconds;
        go->SetActive(true);
        return look;
    }
    // One frame with the mouse moved by (x, y) pixels; the mouse map reads 40 pixels as 1.
    void Flick(float x, float y) {
        in().MoveMouse({x, y});
        Step(kStep);
    }
    static float Yaw(const MouseLook& l) {
        float y = l.transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

struct DeviceCase {
    const char* name;
    bool gamepad;
};
class FlickTest : public LookTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(FlickTest, AFlickReachesTheViewOverFourStepsAndGamepadTurnsAsMuch) {
    MouseLook* look = MakeLook(RotationAxes::MouseX, 0);
    int pad = GetParam().gamepad ? in().ConnectGamepad("Pad") : -1;
    Step(kStep, 5);  // a full window of still steps
    // One step of full input: 1 × 2 degrees per second × 0.02 s × the factor 5 = 0.2 degrees.
    if (pad >= 0) {
        in().SetGamepadAxis(pad, GamepadAxis::RightX, 1.0f);
        Step(kStep);
        in().SetGamepadAxis(pad, GamepadAxis::RightX, 0.0f);
    } else {
        Flick(40, 0);
    }
    EXPECT_NEAR(look->rotationX, 0.2f, 1e-5f);
    std::vector<float> applied{look->rotAverageX};
    for (int i = 0; i < 4; ++i) {
        Step(kStep);
        applied.push_back(look->rotAverageX);
    }
    const std::vector<float> expected{0.05f, 0.1f, 0.15f, 0.2f, 0.2f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(applied[i], expected[i], 1e-5f) << i;
    EXPECT_NEAR(Yaw(*look), 0.2f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlickTest, ::testing::Values(DeviceCase{"Mouse", false}, DeviceCase{"Gamepad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookTest, YawIsNeverClampedButTheAppliedAngleWraps) {
    MouseLook* look = MakeLook(RotationAxes::MouseX, 0);
    for (int i = 0; i < 40; ++i) Flick(4000, 0);  // 20 degrees a step
    EXPECT_NEAR(look->rotationX, 800.0f, 1e-2f);
    EXPECT_GT(look->rotAverageX, -360.0f);
    EXPECT_LT(look->rotAverageX, 360.0f);
    EXPECT_NEAR(look->rotAverageX, std::fmod(770.0f, 360.0f), 1e-2f);  // mean of the last four
}

struct PitchCase {
    const char* name;
    float startPitch;  // degrees, as the scene sets it (Euler x)
};
class PitchClampTest : public LookTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchClampTest, PitchStopsEightyDegreesEitherSideOfTheStartingPitch) {
    const float start = GetParam().startPitch;
    MouseLook* look = MakeLook(RotationAxes::MouseY, 0, Vec3(start, 0, 0));
    const float original = start > 180 ? start - 360 : start;
    EXPECT_NEAR(look->originalY, original, 1e-3f);
    for (int i = 0; i < 20; ++i) Flick(0, 4000);
    EXPECT_NEAR(look->rotationY, original + 80, 1e-3f);
    EXPECT_NEAR(look->rotAverageY, original + 80, 1e-3f);
    for (int i = 0; i < 20; ++i) Flick(0, -4000);
    EXPECT_NEAR(look->rotationY, original - 80, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchClampTest,
                         ::testing::Values(PitchCase{"Level", 0}, PitchCase{"TiltedDown", 30}, PitchCase{"TiltedUp", 340}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InvertCase {
    const char* name;
    RotationAxes axes;
    bool invertY;
    float sign;  // of the angle that mouse movement up and right gives
};
class InvertTest : public LookTest, public ::testing::WithParamInterface<InvertCase> {};

TEST_P(InvertTest, InvertYReversesOnlyPitch) {
    const InvertCase& c = GetParam();
    MouseLook* look = MakeLook(c.axes, 0);
    look->invertY = c.invertY;
    Flick(40, 40);
    float angle = c.axes == RotationAxes::MouseX ? look->rotationX : look->rotationY;
    EXPECT_NEAR(angle, 0.2f * c.sign, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvertTest,
                         ::testing::Values(InvertCase{"Yaw", RotationAxes::MouseX, false, 1}, InvertCase{"YawInverted", RotationAxes::MouseX, true, 1},
                                           InvertCase{"Pitch", RotationAxes::MouseY, false, 1},
                                           InvertCase{"PitchInverted", RotationAxes::MouseY, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookTest, LevelStartFreezesForASecondThenEasesInToTheOption) {
    GameObject* gmObject = CreateGameObject("GameManager");
    auto* gm = gmObject->AddComponent<game::GameManager>();
    gm->MouseSensibility = 0.5f;
    MouseLook* look = MakeLook(RotationAxes::MouseX, 3);
    std::vector<float> perStep;
    float last = 0;
    for (int i = 0; i < 50 * 5; ++i) {
        if (i == 20) gm->SetMouseSensitivity(2.0f);  // dropped: the fade-in applies the option at its end
        Flick(40, 0);
        perStep.push_back(look->rotationX - last);
        last = look->rotationX;
    }
    // Frozen for the first second.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(perStep[size_t(i)], 0.0f) << i;
    // Then turning faster step by step for three seconds.
    for (int i = 52; i < 200; ++i) EXPECT_GT(perStep[size_t(i)], perStep[size_t(i - 1)]) << i;
    EXPECT_FALSE(look->FadeValues);
    // At the end: the scene's sensitivity times the option in force then.
    EXPECT_FLOAT_EQ(look->sensitivityX, 2 * 2.0f);
    EXPECT_FLOAT_EQ(look->sensitivityY, 2 * 2.0f);
    EXPECT_NEAR(perStep.back(), 1 * 4.0f * 0.02f * 5, 1e-4f);
    // From now on the option reaches it at once.
    gm->SetMouseSensitivity(0.5f);
    EXPECT_FLOAT_EQ(look->sensitivityX, 1.0f);
}

// ResetSensitivity makes a new scene rate for both axes, under the player's option; during the level
// start's freeze and fade-in it is ignored, so the fade-in still ends on the scene's own rates.
TEST_F(LookTest, ResetSensitivityReplacesTheSceneRatesOutsideTheFadeIn) {
    GameObject* gmObject = CreateGameObject("GameManager");
    auto* gm = gmObject->AddComponent<game::GameManager>();
    gm->MouseSensibility = 0.5f;
    MouseLook* look = MakeLook(RotationAxes::MouseX, 3);
    Step(kStep, 10);
    look->ResetSensitivity(4);  // frozen: ignored
    EXPECT_EQ(look->OriginalSensibilityX, 2.0f);
    EXPECT_EQ(look->sensitivityX, 0.0f);
    Step(kStep, 60);
    look->ResetSensitivity(4);  // fading in: ignored
    EXPECT_EQ(look->OriginalSensibilityY, 2.0f);
    Step(kStep, 50 * 4);
    ASSERT_FALSE(look->FadeValues);
    EXPECT_FLOAT_EQ(look->sensitivityX, 2 * 0.5f);
    look->ResetSensitivity(4);
    EXPECT_EQ(look->OriginalSensibilityX, 4.0f);
    EXPECT_EQ(look->OriginalSensibilityY, 4.0f);
    EXPECT_FLOAT_EQ(look->sensitivityX, 4 * 0.5f);
    EXPECT_FLOAT_EQ(look->sensitivityY, 4 * 0.5f);
    gm->SetMouseSensitivity(1.5f);  // the option now scales the new scene rates
    EXPECT_FLOAT_EQ(look->sensitivityX, 6.0f);
}

TEST_F(LookTest, ZeroSceneSensitivityEndsTheFadeInOnItsFirstStep) {
    GameObject* go = CreateGameObject("look");
    go->SetActive(false);
    auto* look = go->AddComponent<MouseLook>();
    look->sensitivityX = 0;
    go->SetActive(true);
    Step(kStep, 45);
    EXPECT_TRUE(look->FadeValues);
    Step(kStep, 10);  // the first fading step comes just after the first second
    EXPECT_FALSE(look->FadeValues);
    EXPECT_EQ(look->sensitivityX, 0.0f);
    EXPECT_EQ(look->sensitivityY, 2.0f);  // the scene's pitch sensitivity times the option 1
}

TEST_F(LookTest, SensitivityFadeEasesInOverTwoSeconds) {
    MouseLook* look = MakeLook(RotationAxes::MouseX, 0);
    Step(1.0 / 60);
    look->FadeSensitivity(6);
    std::vector<float> values{look->sensitivityX};
    for (int i = 0; i < 120; ++i) {
        Step(1.0 / 60);
        values.push_back(look->sensitivityX);
    }
    EXPECT_NEAR(values[0], 2 + 4 * std::pow(1.0f / 120, 2), 1e-3f);  // the first step comes at once
    EXPECT_NEAR(values[59], 2 + 4 * 0.25f, 0.01f);                     // (t / 2)² at half time
    EXPECT_FLOAT_EQ(values.back(), 6.0f);
    EXPECT_FLOAT_EQ(look->sensitivityY, 6.0f);
    EXPECT_EQ(look->t, 0.0f);
}

// The player as shipped turns as first-person games do: 1,000 pixels of mouse about a quarter turn, a
// full stick about half a turn a second (with the sensitivity option at 1, the middle of its slider).
struct ShippedCase {
    const char* name;
    std::function<void(engine::ScriptedInputBackend&, const std::function<void(double)>& stepFor)> input;
    bool pitch;
    float degrees;
    friend void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.name; }
};

class ShippedTurning : public LookTest, public ::testing::WithParamInterface<ShippedCase> {
protected:
    void StepFor(double seconds) { Step(kStep, int(seconds / kStep + 0.5)); }
};

TEST_P(ShippedTurning, TurnsAsOtherFirstPersonGames) {
    GameObject* player = LoadWithPlayer(test::kFloor, "[0, 1.1, 0]");
    ASSERT_NE(player, nullptr);
    StepFor(4.5);  // the level-start freeze and fade-in are over
    GameObject* camera = engine::Find("Player/Main Camera");
    auto angle = [&] {
        float a = GetParam().pitch ? camera->transform().localEulerAngles().x : player->transform().eulerAngles().y;
        return a > 180 ? a - 360 : a;
    };
    const float before = angle();
    GetParam().input(in(), [this](double seconds) { StepFor(seconds); });
    StepFor(0.2);  // smoothing settles
    EXPECT_NEAR(std::fabs(angle() - before), GetParam().degrees, GetParam().degrees * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Player, ShippedTurning,
    ::testing::Values(ShippedCase{"MouseAcross", [](engine::ScriptedInputBackend& in, auto&) { in.MoveMouse({1000, 0}); },
                                  false, 90},
                      ShippedCase{"MouseUp", [](engine::ScriptedInputBackend& in, auto&) { in.MoveMouse({0, 500}); },
                                  true, 45},
                      ShippedCase{"FullStickForHalfASecond",
                                  [](engine::ScriptedInputBackend& in, const std::function<void(double)>& stepFor) {
                                      int pad = in.ConnectGamepad("Pad");
                                      in.SetGamepadAxis(pad, GamepadAxis::RightX, 1.0f);
                                      stepFor(0.5);
                                      in.SetGamepadAxis(pad, GamepadAxis::RightX, 0.0f);
                                  },
                                  false, 90}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
