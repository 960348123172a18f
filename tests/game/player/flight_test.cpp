// Free flight: FlyCamera's pitch limit and speed, FlyController's eased speeds and its still centre, FlyCam's
// per-step flight and its two ways of turning, ExtendedFlycam's keys and pitch limit.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "game/player/ExtendedFlycam.h"
#include "game/player/FlyCam.h"
#include "game/player/FlyCamera.h"
#include "game/player/FlyController.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/player/player_fixture.h"

using namespace engine;

namespace {

class FlightTest : public test::PlayerTest {
protected:
    template <class T>
    T* MakeFlyer(const Vec3& euler = Vec3(0), const std::function<void(T&)>& setup = {}) {
        GameObject* go = CreateGameObject("flyer");
        go->SetActive(false);
        go->transform().SetEulerAngles(euler);
        auto* f = go->AddComponent<T>();
        if (setup) setup(*f);
        go->SetActive(true);
        return f;
    }
    static float Pitch(const Transform& t) {
        float x = t.eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
};

TEST_F(FlightTest, FlyCameraPitchStaysWithinEightyFiveDegrees) {
    auto* fly = MakeFlyer<game::FlyCamera>(Vec3(-10, 30, 0), [](game::FlyCamera& f) { f.controllerSpeedRotation = 2; });
    Step(0.02);
    EXPECT_NEAR(Pitch(fly->transform()), -10.0f, 1e-3f);  // an upward start is not read as 350 degrees
    EXPECT_NEAR(fly->transform().eulerAngles().y, 30.0f, 1e-3f);
    float highest = 0, lowest = 0;
    for (int i = 0; i < 60; ++i) {
        in().MoveMouse({0, 100});  // look up hard
        Step(0.02);
        highest = std::min(highest, Pitch(fly->transform()));
    }
    for (int i = 0; i < 120; ++i) {
        in().MoveMouse({0, -100});
        Step(0.02);
        lowest = std::max(lowest, Pitch(fly->transform()));
    }
    EXPECT_NEAR(highest, -85.0f, 1e-3f);
    EXPECT_NEAR(lowest, 85.0f, 1e-3f);
}

TEST_F(FlightTest, FlyCameraMovesItsSpeedPerStepAlongItsView) {
    auto* fly = MakeFlyer<game::FlyCamera>(Vec3(0, 90, 0));
    in().PressKey(Key::W);
    Step(0.02, 50);  // the movement axis eases in for keys; fully pressed after this
    Vec3 p0 = fly->transform().position();
    Step(0.02, 10);
    EXPECT_VEC_NEAR(fly->transform().position() - p0, Vec3(0.25f, 0, 0), 1e-4f);  // facing +x, 0.025 a step
    fly->speed = 0.0125f;  // a distance sphere slowing the flight near a feature
    p0 = fly->transform().position();
    Step(0.02, 10);
    EXPECT_VEC_NEAR(fly->transform().position() - p0, Vec3(0.125f, 0, 0), 1e-4f);
    Time::SetTimeScale(0);
    p0 = fly->transform().position();
    Step(0.02, 10);
    EXPECT_EQ(fly->transform().position(), p0);
    Time::SetTimeScale(1);
}

TEST_F(FlightTest, FlyControllerEasesTowardsItsTopSpeedAndHoldsStillAtTheCentre) {
    Screen::SetSize(1280, 720);
    in().SetMousePosition({640, 360});
    Step(1.0 / 60);
    auto* fly = MakeFlyer<game::FlyController>();
    Quat start = fly->transform().rotation();
    in().PressKey(Key::W);
    std::vector<float> speeds;
    for (int i = 0; i < 180; ++i) {
        Step(1.0 / 60);
        speeds.push_back(fly->activeForwardSpeed);
    }
    EXPECT_NEAR(speeds.front(), 25 * 2.5f / 60, 1e-3f);  // not at once: a 2.5 / s blend of one frame
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GT(speeds[i], speeds[i - 1]);
    EXPECT_GT(speeds.back(), 24.0f);
    EXPECT_LT(speeds.back(), 25.0f);
    EXPECT_LT(math::Angle(start, fly->transform().rotation()), 1e-3f);  // the pointer at the centre turns nothing
    in().ReleaseKey(Key::W);
    Step(1.0 / 60, 300);
    EXPECT_LT(fly->activeForwardSpeed, 0.5f);
    // The pointer off centre turns it: above the centre, it pitches up (negative pitch).
    in().SetMousePosition({640, 360 + 180});
    Step(1.0 / 60, 10);
    EXPECT_LT(Pitch(fly->transform()), -5.0f);
}

// FlyCam moves normalMoveSpeed a physics step at full input along its view and turns by the mouse axes
// on a keyboard, by the look actions (times controllerSensitivity) on a gamepad; paused, it does nothing.
TEST_F(FlightTest, FlyCamMovesPerStepAndTurnsByTheDevicesAxes) {
    auto* fly = MakeFlyer<game::FlyCam>(Vec3(0), [](game::FlyCam& f) { f.controllerSensitivity = 45; });
    in().PressKey(Key::W);
    Step(0.02, 50);  // the movement axis eases in for keys
    Vec3 p0 = fly->transform().position();
    Step(0.02);
    EXPECT_VEC_NEAR(fly->transform().position() - p0, fly->transform().forward() * 10.0f, 1e-3f);
    in().ReleaseKey(Key::W);
    Step(0.02, 50);

    in().MoveMouse({100, 0});  // 100 × 0.05 × 90 degrees a second × one step
    Step(0.02);
    EXPECT_NEAR(fly->rotationX, 9.0f, 1e-3f);

    int pad = in().ConnectGamepad("Pad");
    in().SetGamepadAxis(pad, GamepadAxis::RightX, 1.0f);
    Step(0.02, 50);  // one second of full stick at 45 degrees a second
    EXPECT_NEAR(fly->rotationX, 9.0f + 45.0f, 0.1f);

    Time::SetTimeScale(0);
    const Quat turned = fly->transform().localRotation();
    Step(0.02, 20);
    Time::SetTimeScale(1);
    EXPECT_EQ(fly->transform().localRotation(), turned);
}

struct FlycamKeysCase {
    const char* name;
    std::vector<Key> keys;
    Vec3 perSecond;  // facing +z: forward is +z, up is +y
    friend void PrintTo(const FlycamKeysCase& c, std::ostream* out) { *out << c.name; }
};

class ExtendedFlycamKeys : public FlightTest, public ::testing::WithParamInterface<FlycamKeysCase> {};

// Shift flies three times as fast, control a quarter as fast; Q and E climb and sink 4 a second.
TEST_P(ExtendedFlycamKeys, MoveAtTheirSpeeds) {
    auto* fly = MakeFlyer<game::ExtendedFlycam>();
    for (Key k : GetParam().keys) in().PressKey(k);
    Step(1.0 / 60, 30);  // the movement axes ease in
    Vec3 p0 = fly->transform().position();
    Step(1.0 / 60, 60);
    EXPECT_VEC_NEAR(fly->transform().position() - p0, GetParam().perSecond, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExtendedFlycamKeys,
                         ::testing::Values(FlycamKeysCase{"Forward", {Key::W}, Vec3(0, 0, 10)},
                                           FlycamKeysCase{"Fast", {Key::W, Key::LeftShift}, Vec3(0, 0, 30)},
                                           FlycamKeysCase{"Slow", {Key::W, Key::LeftControl}, Vec3(0, 0, 2.5f)},
                                           FlycamKeysCase{"ShiftWinsOverControl", {Key::W, Key::RightShift, Key::RightControl}, Vec3(0, 0, 30)},
                                           FlycamKeysCase{"Climb", {Key::Q}, Vec3(0, 4, 0)},
                                           FlycamKeysCase{"Sink", {Key::E}, Vec3(0, -4, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightTest, ExtendedFlycamHoldsPitchWithinNinety) {
    auto* fly = MakeFlyer<game::ExtendedFlycam>();
    for (int i = 0; i < 60; ++i) {
        in().MoveMouse({0, 200});
        Step(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(fly->rotationY, 90.0f);
    for (int i = 0; i < 120; ++i) {
        in().MoveMouse({0, -200});
        Step(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(fly->rotationY, -90.0f);
}

}  // namespace
