// The input-mapping layer: maps by category and layout, active players, action edges, custom
// controllers, connections, the last active controller and vibration.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "tests/support/input_fixture.h"

using namespace engine;

namespace {

// The factors of mouse movement in the shipped data (assets/input/maps/mouse_game.json and axes.json).
constexpr float kMouseMapScale = 0.025f;
// Twice the map's factor, so the same 1000 pixels give 25 on the action and 50 on the named axis.
constexpr float kNamedMouseScale = 0.05f;

class MappingTest : public test::InputTest {
protected:
    // Gives player id the controller with the maps of (category, layout), and makes it active.
    void Give(int id, const std::shared_ptr<Controller>& c, int category, int layout) {
        InputPlayer& p = player(id);
        // Has to come before LoadMap, which gives a player no map for a controller it does not
        // hold. With false, other players keep the controller too.
        p.AddController(c, false);
        // A failed ASSERT leaves only this helper, not the test that called it; the player then
        // stays as it was, without being activated here.
        ASSERT_TRUE(p.LoadMap(c->type(), c->id(), category, layout));
        p.SetActive(true);
    }
};

// One key held under one map, and the raw value a single action must then have. An expected 0
// stands for an action the loaded map does not drive with that key.
struct MapCase {
    const char* label;
    int category, layout;
    Key key;
    int action;
    float expected;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one MappingTest already has.
class MapSelectionTest : public MappingTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapSelectionTest, KeyboardActionFollowsTheLoadedMap) {
    const MapCase& c = GetParam();
    InputPlayer& p = player(1);
    // Leaves the map given next as the player's only source of input.
    p.ClearAllControllers();
    Give(1, mapping().keyboard(), c.category, c.layout);
    in().PressKey(c.key);
    Step();
    EXPECT_FLOAT_EQ(p.GetAxisRaw(c.action), c.expected);
}

// W and D occur under both maps on purpose. D moves action 11 to 1 under (1, 1), but under (2, 2)
// it leaves 11 at 0 and drives 17, so a map that leaked from the other category would show.
INSTANTIATE_TEST_SUITE_P(Cases, MapSelectionTest,
                         ::testing::Values(MapCase{"GameMoveRight", 1, 1, Key::D, 11, 1.0f},
                                           MapCase{"GameBack", 1, 1, Key::S, 12, -1.0f},
                                           MapCase{"GameRun", 1, 1, Key::LeftShift, 15, 1.0f},
                                           MapCase{"GameMapHasNoMenuScroll", 1, 1, Key::W, 19, 0.0f},
                                           MapCase{"UiScrollUp", 2, 2, Key::W, 19, 1.0f},
                                           MapCase{"UiScrollDown", 2, 2, Key::DownArrow, 19, -1.0f},
                                           MapCase{"UiMapHasNoMovement", 2, 2, Key::D, 11, 0.0f},
                                           MapCase{"UiNextPanel", 2, 2, Key::D, 17, 1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MappingTest, NoMapForACategoryAndLayoutLoadsNothing) {
    InputPlayer& p = player(1);
    p.AddController(mapping().keyboard(), false);
    // Category 1 has a keyboard map with layout 1, but none with layout 2. The refusal must leave
    // the player without any map, not with a similar one.
    EXPECT_FALSE(p.LoadMap(ControllerType::Keyboard, 0, 1, 2));
    EXPECT_TRUE(p.Maps(*mapping().keyboard()).empty());
    // A controller the player does not have gets no map either.
    EXPECT_FALSE(p.LoadMap(ControllerType::Gamepad, 7, 1, 1));
}

TEST_F(MappingTest, StartAssignmentGivesTheGamePlayerKeyboardMouseAndTouch) {
    InputPlayer& game = player(0);
    // Controllers and maps are assigned from the start, but the player reports nothing until it is
    // activated.
    EXPECT_FALSE(game.isActive());
    EXPECT_TRUE(game.ContainsController(*mapping().keyboard()));
    EXPECT_TRUE(game.hasMouse());
    // Stops here if there is no custom controller, as the next line dereferences the first one.
    ASSERT_EQ(game.ControllerCount(ControllerType::Custom), 1);
    EXPECT_EQ(game.FirstController(ControllerType::Custom)->hardwareName(), "Touch Screen");
    EXPECT_TRUE(game.GetMap(*mapping().keyboard(), 1, 1));
}

TEST_F(MappingTest, InactivePlayerReportsNothing) {
    InputPlayer& game = player(0);
    in().PressKey(Key::D);
    in().PressKey(Key::Escape);
    Step();
    EXPECT_FLOAT_EQ(game.GetAxisRaw(11), 0.0f);
    EXPECT_FALSE(game.GetButton(16));
    EXPECT_FALSE(game.GetButtonDown(16));
    game.SetActive(true);
    // No Step since the activation: a held key can be read as soon as the player is active.
    EXPECT_FLOAT_EQ(game.GetAxisRaw(11), 1.0f);
    EXPECT_TRUE(game.GetButton(16));
    // The press happened while the player was off: switching on does not replay it as a new press.
    Step();
    EXPECT_FALSE(game.GetButtonDown(16));
}

TEST_F(MappingTest, ButtonEdgesPerFrame) {
    InputPlayer& game = player(0);
    game.SetActive(true);
    in().PressKey(Key::Escape);
    Step();
    EXPECT_TRUE(game.GetButtonDown(16));
    Step();
    EXPECT_FALSE(game.GetButtonDown(16));
    EXPECT_TRUE(game.GetButton(16));
    in().ReleaseKey(Key::Escape);
    Step();
    EXPECT_TRUE(game.GetButtonUp(16));
    EXPECT_FALSE(game.GetButton(16));
    Step();
    EXPECT_FALSE(game.GetButtonUp(16));
    // A press and release inside one frame still reads as one press.
    in().PressKey(Key::P);
    in().ReleaseKey(Key::P);
    Step();
    EXPECT_TRUE(game.GetButtonDown(16));
    Step();
    // The release shows one frame after the press, although both happened in the same frame, so
    // code that looks once per frame sees both edges.
    EXPECT_TRUE(game.GetButtonUp(16));
}

TEST_F(MappingTest, DisabledMapsContributeNothing) {
    InputPlayer& game = player(0);
    game.SetActive(true);
    in().PressKey(Key::D);
    Step();
    // D stays held for the rest of the test, so the value changes only with the state of the maps.
    game.SetAllMapsEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(game.GetAxisRaw(11), 0.0f);
    // Turns on only the maps of category 1, layout 1. The held key counts again without a new
    // press.
    game.SetMapsEnabled(true, 1, 1);
    Step();
    EXPECT_FLOAT_EQ(game.GetAxisRaw(11), 1.0f);
}

TEST_F(MappingTest, DigitalAxisSmoothsButRawDoesNot) {
    InputPlayer& game = player(0);
    game.SetActive(true);
    in().PressKey(Key::W);
    Step(0.1);
    EXPECT_FLOAT_EQ(game.GetAxisRaw(12), 1.0f);
    // 0.3 after a frame of 0.1 s is a rise of 3 per second towards the raw value of 1.
    EXPECT_NEAR(game.GetAxis(12), 0.3f, 1e-5);
}

// Physics-step code sees each press once, however many fixed steps a frame holds.
class FixedStepReader : public Behaviour {
public:
    // One entry per fixed step: 1 if the step saw action 16 pressed, otherwise 0.
    std::vector<int> downs;
    void FixedUpdate() override {
        if (auto* p = Input::GetPlayer(0)) downs.push_back(p->GetButtonDown(16) ? 1 : 0);
    }
};

TEST_F(MappingTest, FixedStepsSeeAPressExactlyOnce) {
    player(0).SetActive(true);
    auto* reader = CreateGameObject("reader")->AddComponent<FixedStepReader>();
    Step(0.02);  // one fixed step, nothing pressed
    in().PressKey(Key::Escape);
    Step(0.02);  // sees the press
    in().ReleaseKey(Key::Escape);
    Step(0.02);
    in().PressKey(Key::Escape);
    // The press falls in a frame without a step, so it has to be kept for the first step of the
    // next frame.
    Step(0.01);  // no fixed step in this frame
    Step(0.06);  // three fixed steps: only the first sees the press
    // The frames hold 1, 1, 1, 0 and 3 fixed steps, hence six entries. The last frame starts with
    // 0.01 s left over: 0.07 s gives three steps of 0.02 s.
    EXPECT_EQ(reader->downs, (std::vector<int>{0, 1, 0, 1, 0, 0}));
}

TEST_F(MappingTest, GamepadMapsAndFamilies) {
    InputConfig cfg = mapping().config();
    // A copy of the shipped map, so the changes below leave the original as it is for the generic
    // pad.
    auto ps = std::make_shared<ControllerMapDefinition>(*mapping().FindMap(ControllerType::Gamepad, "", 1, 1));
    ps->family = "PS4";
    ps->file = "ps4.json";
    ps->bindings = {{16, ElementType::Button, int(GamepadButton::Back)}};
    cfg.maps.push_back(ps);
    // cfg is a copy too; the added map takes effect only once the whole config is handed back.
    mapping().SetConfig(cfg);

    int generic = in().ConnectGamepad("Generic Pad");
    int sony = in().ConnectGamepad("Wireless Controller", "PS4");
    Step();
    auto g = mapping().GetController(ControllerType::Gamepad, generic);
    auto s = mapping().GetController(ControllerType::Gamepad, sony);
    Give(0, g, 1, 1);
    Give(1, s, 1, 1);
    // Both pads ask for category 1, layout 1. The family decides: the generic pad gets the shipped
    // map, the other the one made for "PS4".
    EXPECT_EQ(player(0).GetMap(*g, 1, 1)->definition->file, "input/maps/gamepad_game.json");
    EXPECT_EQ(player(1).GetMap(*s, 1, 1)->definition->file, "ps4.json");
    in().PressGamepadButton(sony, GamepadButton::Back);
    in().SetGamepadAxis(generic, GamepadAxis::LeftX, -0.5f);
    Step();
    EXPECT_TRUE(player(1).GetButtonDown(16));
    EXPECT_FLOAT_EQ(player(0).GetAxisRaw(11), -0.5f);  // beyond the dead zone values pass unchanged
}

TEST_F(MappingTest, StickInsideTheDeadZoneReadsZero) {
    int pad = in().ConnectGamepad("Pad");
    Step();
    Give(0, mapping().GetController(ControllerType::Gamepad, pad), 1, 1);
    // 0.1 counts as rest, while the 0.5 used in the test above passes unchanged.
    in().SetGamepadAxis(pad, GamepadAxis::LeftX, 0.1f);
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, 0.1f);
    Step();
    EXPECT_FLOAT_EQ(player(0).GetAxisRaw(11), 0.0f);
    EXPECT_FLOAT_EQ(player(0).GetAxisRaw(12), 0.0f);
}

TEST_F(MappingTest, CustomControllerValuesDriveActions) {
    // A map for the touch controller, as the touch controls will ship it.
    InputConfig cfg = mapping().config();
    std::string error;
    auto map = std::make_shared<ControllerMapDefinition>();
    // The bindings name elements of the project's own "Touch" controller, which is why the map is
    // parsed against the loaded config and not an empty one.
    ASSERT_TRUE(ParseControllerMap("touch.json", R"({"controller": "Custom", "family": "Touch", "category": 1, "layout": 1,
        "bindings": [{"action": 11, "element": "StickX"}, {"action": 14, "element": "LookX"}, {"action": 16, "element": "Pause"}]})",
                                   cfg, *map, error)) << error;
    cfg.maps.push_back(map);
    mapping().SetConfig(cfg);
    InputPlayer& game = player(0);
    game.SetActive(true);
    auto touch = game.FirstController(ControllerType::Custom);
    ASSERT_TRUE(touch);
    // There was no LoadMap call: SetConfig has given the new map to a player that already held the
    // controller.
    ASSERT_TRUE(game.GetMap(*touch, 1, 1));

    bool pause = false;
    // The values are written from this notification, during the frame's input update, so the same
    // frame's actions can use them. The lambda refers to the local variables, so changing pause
    // between steps is enough to press or release.
    mapping().inputSourcesUpdated().Subscribe([&] {
        touch->SetAxisValue(0, 0.25f);
        // Axis 1 is "LookX". The value lies outside -1 to 1 to show that it reaches the action
        // without being clamped.
        touch->SetAxisValue(1, -2.0f);
        touch->SetButtonValue(6, pause);
    });
    pause = true;
    Step();
    EXPECT_FLOAT_EQ(game.GetAxisRaw(11), 0.25f);
    EXPECT_FLOAT_EQ(game.GetAxisRaw(14), -2.0f);
    EXPECT_TRUE(game.GetButtonDown(16));
    pause = false;
    Step();
    EXPECT_TRUE(game.GetButtonUp(16));
    EXPECT_EQ(mapping().GetLastActiveController(), touch);

    // An index the controller does not have is reported in the error log; the call itself just
    // returns.
    touch->SetAxisValue(9, 1.0f);
    EXPECT_NE(errors().back().find("no axis 9"), std::string::npos);
}

TEST_F(MappingTest, ConnectionNotificationsCarryTypeIdAndName) {
    std::vector<std::string> log;
    mapping().controllerConnected().Subscribe([&](const ControllerStatusChangedEventArgs& a) {
        log.push_back("+" + a.name + "#" + std::to_string(a.controllerId));
        EXPECT_EQ(a.controllerType, ControllerType::Gamepad);
        // When the notification comes, the new controller can already be looked up.
        EXPECT_TRUE(mapping().GetController(a.controllerType, a.controllerId));
    });
    mapping().controllerDisconnected().Subscribe([&](const ControllerStatusChangedEventArgs& a) {
        log.push_back("-" + a.name + "#" + std::to_string(a.controllerId));
        // The reverse for a disconnection: the controller is out of the list before the handlers
        // run, so they have only the arguments to identify it.
        EXPECT_FALSE(mapping().GetController(a.controllerType, a.controllerId));
        EXPECT_EQ(player(0).ControllerCount(ControllerType::Gamepad), 0);  // already out of every player
    });
    int a = in().ConnectGamepad("Pad A");
    int b = in().ConnectGamepad("Pad B");
    Step();
    auto padA = mapping().GetController(ControllerType::Gamepad, a);
    // The player holds the pad, so the handler above can check that it was taken away. The local
    // pointer keeps the object itself alive for the checks after the disconnection.
    player(0).AddController(padA, true);
    in().DisconnectGamepad(a);
    Step();
    // Ids come from the calls above, so the test does not depend on how they are numbered.
    EXPECT_EQ(log, (std::vector<std::string>{"+Pad A#" + std::to_string(a), "+Pad B#" + std::to_string(b),
                                             "-Pad A#" + std::to_string(a)}));
    // Kept by someone, the controller reads as disconnected and idle.
    EXPECT_FALSE(padA->isConnected());
    EXPECT_FALSE(padA->GetButton(0));
    auto order = mapping().Controllers();
    ASSERT_EQ(order.size(), 4u);  // keyboard, mouse, pad B, touch
    EXPECT_EQ(order[2]->id(), b);
    EXPECT_EQ(order[3]->type(), ControllerType::Custom);
}

TEST_F(MappingTest, AddingWithRemovalTakesTheControllerFromOtherPlayers) {
    auto kb = mapping().keyboard();
    player(1).AddController(kb, false);
    mapping().systemPlayer().AddController(kb, false);
    EXPECT_TRUE(player(0).ContainsController(*kb));
    // Player 1 holds the keyboard already. With true the call still takes it from player 0 and the
    // system player, and leaves it with player 1.
    player(1).AddController(kb, true);
    EXPECT_FALSE(player(0).ContainsController(*kb));
    EXPECT_FALSE(mapping().systemPlayer().ContainsController(*kb));
    EXPECT_TRUE(player(1).ContainsController(*kb));
}

TEST_F(MappingTest, LastActiveControllerFollowsNewInput) {
    EXPECT_FALSE(mapping().GetLastActiveController());
    int pad = in().ConnectGamepad("Pad");
    Step();
    EXPECT_FALSE(mapping().GetLastActiveController());  // connecting is not using
    in().PressKey(Key::W);
    Step();
    EXPECT_EQ(mapping().GetLastActiveController(), mapping().keyboard());
    in().SetGamepadAxis(pad, GamepadAxis::RightX, 0.8f);
    Step();
    auto gamepad = mapping().GetController(ControllerType::Gamepad, pad);
    EXPECT_EQ(mapping().GetLastActiveController(), gamepad);
    Step(1.0 / 60, 3);  // W still held, the stick still: nothing new
    EXPECT_EQ(mapping().GetLastActiveController(), gamepad);
    in().MoveMouse({3, 0});
    Step();
    EXPECT_EQ(mapping().GetLastActiveController(), mapping().mouse());
    // Puts the pad in front of the mouse again. Without this the mouse would be the latest anyway,
    // and the disconnection below would prove nothing.
    in().PressGamepadButton(pad, GamepadButton::South);
    Step();
    EXPECT_EQ(mapping().GetLastActiveController(), gamepad);
    in().DisconnectGamepad(pad);
    Step();
    EXPECT_EQ(mapping().GetLastActiveController(), mapping().mouse());  // the one used before it
}

TEST_F(MappingTest, VibrationDrivesBothMotorsAndEndsOnTime) {
    int pad = in().ConnectGamepad("Pad");
    Step();
    Give(0, mapping().GetController(ControllerType::Gamepad, pad), 1, 1);
    // Motor 0 is the low one and motor 1 the high one, each with its own strength and duration.
    player(0).SetVibration(0, 0.5f, 0.2f);
    player(0).SetVibration(1, 0.8f, 0.1f);
    // A copy of the log, so it has to be fetched again after each step.
    auto log = in().rumbleLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(log[1].low, 0.5f);
    EXPECT_FLOAT_EQ(log[1].high, 0.8f);
    // One command carries both motors, so it lasts as long as the longer of them: 0.2 s, not 0.1
    // s.
    EXPECT_NEAR(log[1].seconds, 0.2f, 1e-5);
    Step(0.15);  // the high motor's time is up
    log = in().rumbleLog();
    ASSERT_EQ(log.size(), 3u);
    // 0.15 s is past the high motor's 0.1 s but within the low motor's 0.2 s, so a new command
    // stops one and keeps the other going.
    EXPECT_FLOAT_EQ(log[2].low, 0.5f);
    EXPECT_FLOAT_EQ(log[2].high, 0.0f);
    // 0.25 s in total, past the low motor's end as well.
    Step(0.1);
    log = in().rumbleLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_FLOAT_EQ(log[3].low, 0.0f);
    Step(0.1);
    // With both motors at rest, further frames send no more commands.
    EXPECT_EQ(in().rumbleLog().size(), 4u);
}

TEST_F(MappingTest, GamepadWithoutRumbleIsLeftAlone) {
    // The last argument makes a pad that has no rumble, so the request below must not reach the
    // device.
    int pad = in().ConnectGamepad("Pad", "Generic", false);
    Step();
    Give(0, mapping().GetController(ControllerType::Gamepad, pad), 1, 1);
    player(0).SetVibration(0, 1.0f, 1.0f);
    EXPECT_TRUE(in().rumbleLog().empty());
}

TEST_F(MappingTest, UnknownActionReadsZeroAndLogsOnce) {
    player(0).SetActive(true);
    Step();
    EXPECT_FALSE(player(0).GetButton(42));
    EXPECT_FLOAT_EQ(player(0).GetAxis(42), 0.0f);
    // Two reads of action 42, through different methods, leave one message, so code that reads a
    // wrong id every frame does not flood the log.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("action 42"), std::string::npos);
}

TEST_F(MappingTest, WithoutAMouseThePlayerIgnoresIt) {
    InputPlayer& game = player(0);
    game.SetActive(true);
    game.SetHasMouse(false);
    in().MoveMouse({50, 0});
    Step();
    EXPECT_FLOAT_EQ(game.GetAxisRaw(14), 0.0f);
    game.SetHasMouse(true);
    // The mouse map is loaded explicitly once the player has the mouse again.
    ASSERT_TRUE(game.LoadMap(ControllerType::Mouse, 0, 1, 1));
    in().MoveMouse({50, 0});
    Step();
    // 50 pixels × 0.025 = 1.25.
    EXPECT_FLOAT_EQ(game.GetAxisRaw(14), 50 * kMouseMapScale);
}

// Sums what physics-step code reads: the look action of the game player and the named axis "Mouse X".
class StepReader : public Behaviour {
public:
    float action = 0, named = 0;
    // Shows that steps took place at all, without which a sum of zero would mean nothing.
    int steps = 0;
    void FixedUpdate() override {
        action += Input::GetPlayer(0)->GetAxisRaw(14);
        named += Input::GetAxisRaw("Mouse X");
        ++steps;
    }
};

struct FrameRateCase {
    const char* name;
    double fps;
    // Found by GoogleTest through the argument's type; a failing case is then printed by its name
    // instead of its raw bytes.
    friend void PrintTo(const FrameRateCase& c, std::ostream* out) { *out << c.name; }
};

class PointerMovementInSteps : public MappingTest, public ::testing::WithParamInterface<FrameRateCase> {
protected:
    void SetUp() override {
        // The named axes have to be loaded before the reader's first step asks for "Mouse X".
        module->axes().LoadFile("input/axes.json");
        player(0).SetActive(true);
        reader = CreateGameObject("Reader")->AddComponent<StepReader>();
    }
    // Moves the mouse by the same total, spread evenly over one second of frames.
    void MoveForOneSecond(float totalPixels) {
        const int frames = int(GetParam().fps);
        for (int f = 0; f < frames; ++f) {
            // The share shrinks as the rate grows: about 33.3 pixels a frame at 30 frames per
            // second, 5 at 200.
            in().MoveMouse(Vec2(totalPixels / float(frames), 0));
            Step(1.0 / GetParam().fps);
        }
        // Zero movement, so the closing frame adds nothing of its own to the total.
        in().MoveMouse(Vec2(0, 0));
        Step(0.05);  // a last step takes up what the final frames left
    }
    StepReader* reader = nullptr;
};

// Frames without a step keep their movement for the next; frames with two steps do not count it twice.
TEST_P(PointerMovementInSteps, AddsUpToTheMovementAtAnyFrameRate) {
    MoveForOneSecond(1000);
    // The expected sums are 25 for the action and 50 for the named axis. The tolerance covers the
    // rounding of many small float additions.
    EXPECT_NEAR(reader->action, 1000 * kMouseMapScale, 1e-2f);
    EXPECT_NEAR(reader->named, 1000 * kNamedMouseScale, 1e-2f);
}

// The rates lie on both sides of the 50 fixed steps per second. At 30 some frames hold two steps,
// which could count movement twice; at 200 only one frame in four holds a step, which could lose
// it.
INSTANTIATE_TEST_SUITE_P(Rates, PointerMovementInSteps,
                         ::testing::Values(FrameRateCase{"At30", 30}, FrameRateCase{"At60", 60}, FrameRateCase{"At144", 144},
                                           FrameRateCase{"At200", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MappingTest, PointerMovementWhileTimeStandsIsNotCarriedIntoTheNextStep) {
    module->axes().LoadFile("input/axes.json");
    player(0).SetActive(true);
    auto* reader = CreateGameObject("Reader")->AddComponent<StepReader>();
    Clock& clock = engine_->clock();
    // With game time stopped no fixed step comes due, while the mouse still moves 300 pixels over
    // the 30 frames.
    clock.timeScale = 0;
    for (int f = 0; f < 30; ++f) {
        in().MoveMouse(Vec2(10, 0));
        Step(1.0 / 60.0);
    }
    clock.timeScale = 1;
    Step(1.0 / 60.0);
    // The frame before lasts 1/60 s, less than one step of 0.02 s; this one makes sure that steps
    // run.
    Step(0.05);
    // Movement carried over from the stopped frames would show here as 300 × 0.025 = 7.5, and as
    // 15 on the named axis.
    EXPECT_FLOAT_EQ(reader->action, 0.0f);
    EXPECT_FLOAT_EQ(reader->named, 0.0f);
    // Guards the two zeros above: they count only if the reader was run.
    EXPECT_GT(reader->steps, 0);
}

TEST_F(MappingTest, OutsideStepsAnAxisGivesTheFramesOwnMovement) {
    player(0).SetActive(true);
    in().MoveMouse(Vec2(30, 0));
    Step(0.001);  // no fixed step this frame
    // Read outside a fixed step, the axis gives this frame's 30 pixels × 0.025 = 0.75, though no
    // step has used them up.
    EXPECT_FLOAT_EQ(player(0).GetAxisRaw(14), 30 * kMouseMapScale);
    in().MoveMouse(Vec2(0, 0));
    Step(0.001);
    // The earlier 30 pixels are still waiting for a step, but a read outside the steps must not
    // show them again.
    EXPECT_FLOAT_EQ(player(0).GetAxisRaw(14), 0.0f);
}

}  // namespace
