// The named axes: smoothing of key input, analogue sources, buttons and their edges.
#include <gtest/gtest.h>

#include "tests/support/input_fixture.h"

using namespace engine;

namespace {

// Scripted key, mouse and gamepad changes go in through in(), a Step runs the frame that picks
// them up, and the static Input calls are then read back by name or by key. Changes made before
// one Step belong to the same frame, so the order of scripting, stepping and reading gives each
// expectation its meaning. The duration passed to Step matters where smoothing is measured, while
// edges depend on the number of frames.
class NamedAxesTest : public test::InputTest {};

TEST_F(NamedAxesTest, KeysRiseBySensitivityAndFallByGravity) {
    in().PressKey(Key::D);
    Step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed value climbs 3 per second, so 0.1 s gives 0.3; the three further steps would
    // give 1.2 if the target did not cap them.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    Step(0.1, 3);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5);  // reaches the target and stays there
    Step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    in().ReleaseKey(Key::D);
    Step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The fall is also 3 per second: 1.0 - 0.3 = 0.7, and three more steps would end at -0.2
    // without the stop at zero.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5);
    Step(0.1, 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // ends exactly at rest, no undershoot
    Step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(NamedAxesTest, ReversingSnapsThroughZero) {
    in().PressKey(Key::W);
    Step(0.2);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5);
    in().ReleaseKey(Key::W);
    in().PressKey(Key::S);
    Step(0.1);
    // Without the snap the value would only have come down to 0.6 - 0.3 = 0.3; restarting from
    // zero it reaches -0.3 in the same step.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(NamedAxesTest, OppositeKeysCancel) {
    in().PressKey(Key::A);
    in().PressKey(Key::RightArrow);
    Step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The button counts as held although the two keys sum to zero, so its state cannot be derived
    // from the axis value.
    EXPECT_TRUE(Input::GetButton("Horizontal"));
}

TEST_F(NamedAxesTest, MouseMovementIsScaledForOneFrameOnly) {
    in().MoveMouse({20, -10});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);  // axes.json: 0.05 per pixel
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -0.5f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(NamedAxesTest, GamepadStickOutsideTheDeadZoneWinsOverIdleKeys) {
    int pad = in().ConnectGamepad("Pad");
    // 0.1 lies inside the 0.19 dead zone, so the stick reads as centred.
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, 0.1f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // -0.6 becomes -0.41 / 0.81, about -0.506, and 0.5 becomes 0.31 / 0.81, about 0.383. The
    // rescaling avoids a jump at the zone's edge and still reaches 1 at full tilt.
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, -0.6f);
    in().SetGamepadAxis(pad, GamepadAxis::RightX, 0.5f);
    Step();
    // Unsmoothed, at once, rescaled from the dead zone's edge.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -(0.6f - 0.19f) / 0.81f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), (0.5f - 0.19f) / 0.81f, 1e-5);
}

TEST_F(NamedAxesTest, ButtonEdgesIncludingATapWithinOneFrame) {
    in().PressKey(Key::Space);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    in().ReleaseKey(Key::Space);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));

    // Press and release both fall between two frames. The down edge shows in the first with the
    // button no longer held, and the up edge follows one frame later, so a reader that polls once
    // a frame misses neither.
    in().PressMouseButton(MouseButton::Right);
    in().ReleaseMouseButton(MouseButton::Right);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

TEST_F(NamedAxesTest, HoverFollowsShouldersAndKeys) {
    int pad = in().ConnectGamepad("Pad");
    in().PressGamepadButton(pad, GamepadButton::LeftShoulder);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Hover"), -1.0f);
    in().ReleaseGamepadButton(pad, GamepadButton::LeftShoulder);
    in().PressKey(Key::E);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Hover"), 1.0f);
}

TEST_F(NamedAxesTest, UnknownNameReadsZeroAndLogsOnce) {
    Step();
    // Two lookups of the missing name through different calls share one error, so a reader that
    // asks each frame does not flood the log.
    EXPECT_FLOAT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Strafe"));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\"Strafe\""), std::string::npos);
}

TEST_F(NamedAxesTest, KeyEdgesAndCursorStateReachTheBackend) {
    in().PressKey(Key::End);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::End));
    EXPECT_TRUE(Input::GetKey(Key::End));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::End));
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(in().cursorLock(), CursorLockMode::Locked);
    EXPECT_FALSE(in().cursorVisible());
}

}  // namespace
