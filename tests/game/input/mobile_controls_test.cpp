// The touch controls of the Android configuration: which finger drives the stick and which the look,
// the stick's travel and dead zone, the right thumb's look delta, and the back key's pause pulse, read
// back from the touch controller the input maps see.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "game/flow/Platform.h"
#include "game/input/MobileCustomController.h"
#include "game/input/MobileStick.h"
#include "game/register.h"
#include "tests/support/input_fixture.h"

using namespace engine;
using game::MobileCustomController;
using game::MobileStick;

namespace {

constexpr float kScreenW = 1920, kScreenH = 1080;  // the canvas is 1280 x 720: 1.5 pixels a unit
constexpr float kBase = 220, kKnob = 90;            // the knob travels 65 units
constexpr float kLookScale = 0.5f;

class MobileControlsTest : public test::InputTest {
protected:
    MobileControlsTest() {
        game::RegisterGameTypes();
        game::SetCurrentPlatform(game::Platform::Android);
        Screen::SetSize(int(kScreenW), int(kScreenH));
        GameObject* root = CreateGameObject("TouchControls");
        root->SetActive(false);
        root->AddComponent<ui::Canvas>();
        auto* scaler = root->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1000, 720};
        GameObject* stickObj = CreateGameObject("LeftStick");
        stickObj->transform().SetParent(&root->transform());
        auto* base = stickObj->AddComponent<ui::RectTransform>();
        base->anchorMin = base->anchorMax = {0, 0};
        base->sizeDelta = {kBase, kBase};
        stickObj->AddComponent<ui::CanvasGroup>();
        stick = stickObj->AddComponent<MobileStick>();
        GameObject* knob = CreateGameObject("Knob");
        knob->transform().SetParent(&stickObj->transform());
        knob->AddComponent<ui::RectTransform>()->sizeDelta = {kKnob, kKnob};
        controls = root->AddComponent<MobileCustomController>();
        controls->_leftStick = stick;
        controls->deltaScaler = kLookScale;
        root->SetActive(true);
        touch = controls->_cc;
    }
    ~MobileControlsTest() override { game::SetCurrentPlatform(game::Platform::Default); }

    Vec2 StickAxes() const { return {touch->GetAxis(0), touch->GetAxis(2)}; }
    Vec2 LookAxes() const { return {touch->GetAxis(1), touch->GetAxis(3)}; }
    // Values written in a frame's input phase come from the touches of the frame before.
    void Frames(int n = 2) { Step(1.0 / 60.0, n); }

    MobileStick* stick = nullptr;
    MobileCustomController* controls = nullptr;
    std::shared_ptr<Controller> touch;
};

TEST_F(MobileControlsTest, TheCanvasFollowsTheScreensAspectAndTheControllerIsTheGamePlayersTouch) {
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->hardwareName(), "Touch Screen");
    EXPECT_FLOAT_EQ(controls->_referenceResolution.x, 1280);
    EXPECT_FLOAT_EQ(controls->_referenceResolution.y, 720);
    EXPECT_FLOAT_EQ(controls->_scaleCoefficent.x, 1.5f);
    EXPECT_FLOAT_EQ(stick->_maxStickMovement, (kBase - kKnob) / 2);
    EXPECT_EQ(stick->_canvasGroup->alpha, 0.0f);
}

struct SplitCase {
    const char* name;
    float widthFraction;
    bool drivesStick;
};

class FingerSplitTest : public MobileControlsTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(FingerSplitTest, TheLeftFortyPercentDrivesTheStickTheRestTheLook) {
    const SplitCase& c = GetParam();
    in().TouchDown(0, {c.widthFraction * kScreenW, 300});
    Frames(1);
    EXPECT_EQ(controls->_leftStickProcessed, c.drivesStick ? 0 : MobileCustomController::NO_TOUCH);
    EXPECT_EQ(controls->_rightStickProcessed, c.drivesStick ? MobileCustomController::NO_TOUCH : 0);
    if (c.drivesStick) {
        // The base lands under the finger, in canvas units.
        EXPECT_NEAR(stick->_rt->anchoredPosition.x, c.widthFraction * kScreenW / 1.5f, 1e-3);
        EXPECT_NEAR(stick->_rt->anchoredPosition.y, 200, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FingerSplitTest,
                         ::testing::Values(SplitCase{"AtThirtyNinePercent", 0.39f, true},
                                           SplitCase{"AtFortyPercent", 0.40f, false},
                                           SplitCase{"FarRight", 0.95f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileControlsTest, TheStickStaysWithinItsTravelAndIgnoresSmallMovesInItsDeadZone) {
    const Vec2 base{300, 450};  // pixels
    in().TouchDown(0, base);
    Frames(1);
    struct Move {
        Vec2 offsetUnits;  // from the base, canvas units
        Vec2 expected;     // the axes
    } moves[] = {
        {{0, 6}, {0, 0}},                       // 6 / 65: inside the dead zone
        {{13, 0}, {0.2f, 0}},                   // just past it: passes unchanged
        {{0, -32.5f}, {0, -0.5f}},
        {{650, 0}, {1, 0}},                     // far away: the knob stops at its travel
        {{-300, 400}, {-0.6f, 0.8f}},           // and points the finger's way
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "offset " << m.offsetUnits.x << ", " << m.offsetUnits.y);
        in().TouchMove(0, base + m.offsetUnits * 1.5f);
        Frames();
        const Vec2 a = StickAxes();
        EXPECT_NEAR(a.x, m.expected.x, 1e-4);
        EXPECT_NEAR(a.y, m.expected.y, 1e-4);
        EXPECT_LE(std::hypot(a.x, a.y), 1.0001f);
    }
    in().TouchUp(0);
    Frames();
    EXPECT_EQ(StickAxes(), Vec2(0, 0));
    EXPECT_EQ(controls->_leftStickProcessed, MobileCustomController::NO_TOUCH);
}

TEST_F(MobileControlsTest, TheRightThumbsMovementIsTheLookDeltaUntilItStopsOrLifts) {
    in().TouchDown(3, {1500, 500});
    Frames(1);
    in().TouchMove(3, {1530, 490});
    Frames();
    // Pixels at the scripted screen's 160 dpi are points: 30, -10 times the look scale.
    EXPECT_NEAR(LookAxes().x, 30 * kLookScale, 1e-4);
    EXPECT_NEAR(LookAxes().y, -10 * kLookScale, 1e-4);
    Frames();  // held still: no turn
    EXPECT_EQ(LookAxes(), Vec2(0, 0));
    in().TouchMove(3, {1540, 490});
    Frames(1);
    in().TouchUp(3);
    Frames();
    EXPECT_EQ(controls->_delta, Vec2(0, 0));
    EXPECT_EQ(LookAxes(), Vec2(0, 0));
}

TEST_F(MobileControlsTest, ASecondFingerOnABusyHalfIsIgnored) {
    in().TouchDown(0, {200, 300});   // the stick
    in().TouchDown(1, {1700, 300});  // the look
    Frames(1);
    in().TouchDown(2, {400, 500});   // left again: neither the stick nor the look
    in().TouchDown(3, {1200, 500});  // right again
    Frames(1);
    EXPECT_EQ(controls->_leftStickProcessed, 0);
    EXPECT_EQ(controls->_rightStickProcessed, 1);
    in().TouchMove(2, {900, 900});
    in().TouchMove(3, {1300, 600});
    Frames();
    EXPECT_EQ(StickAxes(), Vec2(0, 0));
    EXPECT_EQ(LookAxes(), Vec2(0, 0));
    // With the look free, a finger that started on the left still does not take it.
    in().TouchUp(1);
    Frames(1);
    in().TouchUp(0);
    in().TouchDown(4, {300, 300});
    Frames(1);
    EXPECT_EQ(controls->_rightStickProcessed, MobileCustomController::NO_TOUCH);
    EXPECT_EQ(controls->_leftStickProcessed, 4);
}

TEST_F(MobileControlsTest, TheBackKeyPausesForOneFrame) {
    in().PressKey(Key::Escape);
    int downFrames = 0;
    for (int i = 0; i < 6; ++i) {
        Step(1.0 / 60.0);
        downFrames += touch->GetButton(MobileCustomController::kPauseButton) ? 1 : 0;
    }
    EXPECT_EQ(downFrames, 1);
    EXPECT_TRUE(controls->_pause == false);
}

}  // namespace
