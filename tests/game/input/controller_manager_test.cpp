// The controller manager and its back-ends: set-up, assignment, the last used controller and its
// family, input on/off, the cursor and rumble, on Android and on desktop.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/flow/Platform.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControllerPlatform_Android.h"
#include "game/register.h"
#include "tests/support/input_fixture.h"

using namespace engine;
using game::ControllerManager;
using game::ControllerVersion;

namespace {

// Base for both platforms: it registers the game's types, so that scene text can name them, and
// selects the platform before a test body creates a manager.
class ControllerManagerTest : public test::InputTest {
protected:
    explicit ControllerManagerTest(game::Platform platform) {
        game::RegisterGameTypes();
        game::SetCurrentPlatform(platform);
    }
    // The platform setting outlives the fixture and would otherwise leak into later tests.
    ~ControllerManagerTest() override { game::SetCurrentPlatform(game::Platform::Default); }

    // The object is inactive while the component is added, so the touch template is in place
    // before activation runs the manager's set-up. Adding the component to an active object would
    // start the set-up with no template.
    ControllerManager* MakeManager(GameObject* touchTemplate = nullptr) {
        GameObject* go = CreateGameObject("ControllerManager");
        go->SetActive(false);
        auto* m = go->AddComponent<ControllerManager>();
        m->_mobileControllerRef = touchTemplate;
        go->SetActive(true);
        return m;
    }
    // Called after MakeManager, so the choice made during set-up is not recorded, only later
    // changes.
    void Record(ControllerManager* m) {
        m->OnLastControllerChanged().Subscribe([this](ControllerVersion v) { changes.push_back(v); });
    }
    std::shared_ptr<Controller> Pad(int id) { return mapping().GetController(ControllerType::Gamepad, id); }
    // Needs at least one custom controller in the mapping, as front() on an empty list is
    // undefined.
    std::shared_ptr<Controller> Touch() { return mapping().Controllers(ControllerType::Custom).front(); }
    // False both for a missing map and for one that is present but disabled.
    bool MapEnabled(InputPlayer* p, const Controller& c, int category, int layout) {
        const ControllerMap* m = p->GetMap(c, category, layout);
        return m && m->enabled;
    }

    // Notifications in order of arrival, with repeats kept, so tests can also check how many there
    // were.
    std::vector<ControllerVersion> changes;
};

class AndroidControllerTest : public ControllerManagerTest {
protected:
    AndroidControllerTest() : ControllerManagerTest(game::Platform::Android) {}
};

class DesktopControllerTest : public ControllerManagerTest {
protected:
    DesktopControllerTest() : ControllerManagerTest(game::Platform::Default) {}
};

// The sensor shows up as a gamepad and is connected before the manager exists, so it is the set-up
// that has to leave it out.
TEST_F(AndroidControllerTest, FingerprintSensorIsNotAssignedAndTheVersionIsMobile) {
    in().ConnectGamepad("uinput-fpc");
    Step();
    ControllerManager* m = MakeManager();
    ASSERT_TRUE(dynamic_cast<game::ControllerPlatform_Android*>(m->controllerPlatform()));
    EXPECT_TRUE(m->IsInitialized());
    EXPECT_EQ(m->LastControllerVersion(), ControllerVersion::Mobile);
    EXPECT_EQ(m->LastController(), Touch());
    // Both players must be left with touch and without gamepad, mouse or keyboard.
    for (InputPlayer* p : {m->playerGame(), m->playerUI()}) {
        EXPECT_EQ(p->ControllerCount(ControllerType::Gamepad), 0);
        EXPECT_FALSE(p->hasMouse());
        EXPECT_FALSE(p->ContainsController(*mapping().keyboard()));
        EXPECT_TRUE(p->ContainsController(*Touch()));
    }
}

// Here the sensor arrives after set-up, so the handling of a new connection has to filter it out.
TEST_F(AndroidControllerTest, FingerprintSensorAnnouncedDuringPlayIsNotAssignedEither) {
    ControllerManager* m = MakeManager();
    Record(m);
    in().ConnectGamepad("uinput-fpc");
    Step();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(m->playerGame()->ControllerCount(ControllerType::Gamepad), 0);
    EXPECT_EQ(m->LastControllerVersion(), ControllerVersion::Mobile);
}

TEST_F(AndroidControllerTest, GamepadConnectedDuringPlayTakesOverAndItsLossFallsBackToTouch) {
    ControllerManager* m = MakeManager();
    Record(m);
    int id = in().ConnectGamepad("Xbox Wireless Controller", "XboxOne");
    Step();
    auto pad = Pad(id);
    EXPECT_EQ(changes, (std::vector<ControllerVersion>{ControllerVersion::XboxONE}));
    EXPECT_EQ(m->LastController(), pad);
    EXPECT_TRUE(MapEnabled(m->playerGame(), *pad, 1, 1));
    EXPECT_TRUE(MapEnabled(m->playerUI(), *pad, 2, 2));
    // Each player gets only its own map on the pad: category 1 for the game, category 2 for the
    // UI.
    EXPECT_FALSE(m->playerGame()->GetMap(*pad, 2, 2));

    // Players are inactive after set-up and an inactive player reads no input, so this must come
    // before the values below are read.
    m->ActivateInputs();
    in().SetGamepadAxis(id, GamepadAxis::LeftX, 1.0f);
    in().PressGamepadButton(id, GamepadButton::South);
    Step();
    // The same pad feeds both players through different maps: the stick reaches action 11 of the
    // game player, the south button action 9 of the UI player.
    EXPECT_FLOAT_EQ(m->playerGame()->GetAxisRaw(11), 1.0f);
    EXPECT_TRUE(m->playerUI()->GetButtonDown(9));

    in().DisconnectGamepad(id);
    Step();
    EXPECT_EQ(changes, (std::vector<ControllerVersion>{ControllerVersion::XboxONE, ControllerVersion::Mobile}));
    EXPECT_EQ(m->LastController(), Touch());
    EXPECT_EQ(m->LastControllerVersion(), ControllerVersion::Mobile);
}

// Three pads are connected in separate frames so that their order is certain. Losing the second,
// which is not the last used, notifies nobody. Losing the first moves on to the third pad rather
// than to touch.
TEST_F(AndroidControllerTest, OnlyLosingTheLastUsedGamepadChangesAnything) {
    ControllerManager* m = MakeManager();
    Record(m);
    int first = in().ConnectGamepad("Pad One");
    Step();
    int second = in().ConnectGamepad("Pad Two");
    Step();
    EXPECT_EQ(changes.size(), 1u);  // the second pad is not the first of the game player
    in().DisconnectGamepad(second);
    Step();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(m->LastController(), Pad(first));

    int third = in().ConnectGamepad("Pad Three");
    Step();
    in().DisconnectGamepad(first);
    Step();
    // The second entry equals the first: a switch from one pad to another is announced even though
    // the family stays the same.
    EXPECT_EQ(changes, (std::vector<ControllerVersion>{ControllerVersion::XboxONE, ControllerVersion::XboxONE}));
    EXPECT_EQ(m->LastController(), Pad(third));
}

// Motor -1 sends one strength to both motors, so 0.7 appears as low and high. Motor 1 drives the
// high one alone, so 0.4 appears there with low at 0.
TEST_F(AndroidControllerTest, RumbleWithMotorMinusOneDrivesBothMotors) {
    ControllerManager* m = MakeManager();
    int id = in().ConnectGamepad("Pad");
    Step();
    EXPECT_TRUE(m->CanRumble());
    m->Rumble(0.7f, 0.5f, -1);
    ASSERT_FALSE(in().rumbleLog().empty());
    auto last = in().rumbleLog().back();
    EXPECT_EQ(last.gamepadId, id);
    EXPECT_FLOAT_EQ(last.low, 0.7f);
    EXPECT_FLOAT_EQ(last.high, 0.7f);
    EXPECT_NEAR(last.seconds, 0.5f, 1e-5);
    // Two steps of 0.3 s make 0.6 s, past the 0.5 s asked for; a low motor still running would
    // spoil the zero expected below.
    Step(0.3, 2);  // both motors' time is up
    in().ClearRumbleLog();
    m->Rumble(0.4f, 0.5f, 1);
    last = in().rumbleLog().back();
    EXPECT_FLOAT_EQ(last.low, 0.0f);
    EXPECT_FLOAT_EQ(last.high, 0.4f);
}

// A helper whose answer the test controls. It is also a Behaviour, so it can be added to a game
// object.
class RumbleGate : public Behaviour, public game::IControllerHelper {
public:
    bool allowed = true;
    bool CanRumble() const override { return allowed; }
    void SetCanRumble(bool value) override { allowed = value; }
};

TEST_F(AndroidControllerTest, HelperDecidesRumbleAndWithoutOneRumbleIsAllowed) {
    ControllerManager* m = MakeManager();
    in().ConnectGamepad("Pad");
    Step();
    m->SetCanRumble(false);  // ignored without a helper
    EXPECT_TRUE(m->CanRumble());
    auto* gate = CreateGameObject("gate")->AddComponent<RumbleGate>();
    m->RegisterHelper(gate);
    m->SetCanRumble(false);
    EXPECT_FALSE(gate->allowed);
    // With a helper registered, both the setter and the question go through it; without one the
    // answer stays true.
    EXPECT_FALSE(m->CanRumble());
    m->Rumble(1.0f, 1.0f, -1);
    // A forbidden rumble is dropped before it reaches the device, so the log stays empty.
    EXPECT_TRUE(in().rumbleLog().empty());
    m->SetCanRumble(true);
    m->Rumble(1.0f, 1.0f, 0);
    EXPECT_EQ(in().rumbleLog().size(), 1u);
}

// Start stays held for the whole test, so each change in what action 16 reads comes from switching
// players on or off, not from the button.
TEST_F(AndroidControllerTest, DisableInputsLeavesBothPlayersInactive) {
    ControllerManager* m = MakeManager();
    int id = in().ConnectGamepad("Pad");
    in().PressGamepadButton(id, GamepadButton::Start);
    Step();
    EXPECT_FALSE(m->playerGame()->isActive());  // off after set-up
    EXPECT_FALSE(m->playerUI()->isActive());
    m->ActivateInputs();
    EXPECT_TRUE(m->AreInputsActivated());
    // Read without a step in between: a button already held counts as soon as its player is
    // active.
    EXPECT_TRUE(m->playerGame()->GetButton(16));
    m->DisableInputs();
    // Several frames pass to show that nothing switches the players back on.
    Step(1.0 / 60, 3);
    EXPECT_FALSE(m->AreInputsActivated());
    EXPECT_FALSE(m->playerGame()->isActive());
    EXPECT_FALSE(m->playerUI()->isActive());
    EXPECT_FALSE(m->playerGame()->GetButton(16));
    m->playerGame()->SetActive(true);  // a direct switch turns on that player only
    EXPECT_TRUE(m->playerGame()->GetButton(16));
    EXPECT_FALSE(m->playerUI()->isActive());
}

// The pad is connected before the manager is made, so set-up itself must assign it and enable its
// maps, with no connection during play to do so.
TEST_F(DesktopControllerTest, SetUpAssignsEveryControllerAndStartsOnTheMouse) {
    int id = in().ConnectGamepad("Pad");
    Step();
    ControllerManager* m = MakeManager();
    EXPECT_EQ(m->LastController(), mapping().mouse());
    EXPECT_EQ(m->LastControllerVersion(), ControllerVersion::Keyboard);
    // Both players own each controller in the mapping; what separates them is the map category, 1
    // for the game and 2 for the UI.
    for (const auto& c : mapping().Controllers()) {
        EXPECT_TRUE(m->playerGame()->ContainsController(*c)) << c->hardwareName();
        EXPECT_TRUE(m->playerUI()->ContainsController(*c)) << c->hardwareName();
    }
    EXPECT_TRUE(MapEnabled(m->playerGame(), *mapping().keyboard(), 1, 1));
    EXPECT_TRUE(MapEnabled(m->playerUI(), *mapping().keyboard(), 2, 2));
    EXPECT_TRUE(MapEnabled(m->playerGame(), *Pad(id), 1, 1));
    EXPECT_TRUE(MapEnabled(m->playerUI(), *Pad(id), 2, 2));
    m->ActivateInputs();
    in().PressKey(Key::D);
    in().MoveMouse({40, 0});  // the mouse map reads 40 pixels as 1
    Step();
    EXPECT_FLOAT_EQ(m->playerGame()->GetAxisRaw(11), 1.0f);
    EXPECT_FLOAT_EQ(m->playerGame()->GetAxisRaw(14), 1.0f);
    // D moves action 11 for the game player only, although the keyboard belongs to both players.
    EXPECT_FLOAT_EQ(m->playerUI()->GetAxisRaw(11), 0.0f);
}

// The pointer shows only when the flag is set and the last used controller is the mouse or
// keyboard. ActivateInputs is not called here, so noticing use does not depend on it.
TEST_F(DesktopControllerTest, LastControllerFollowsUseAndTheCursorFollowsIt) {
    int id = in().ConnectGamepad("Pad");
    Step();
    ControllerManager* m = MakeManager();
    Record(m);
    Step();
    // Nothing used yet: the mouse chosen at set-up stays, the hidden-cursor flag locks the pointer.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(m->LastController(), mapping().mouse());
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    m->SetIsCursoVisible(true);
    Step();
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    // The lock mode must also reach the input back-end, not just the Cursor state.
    EXPECT_EQ(in().cursorLock(), CursorLockMode::Confined);

    // A negative deflection counts as use too. The flag is still true here, so it is the gamepad
    // alone that hides and locks the pointer.
    in().SetGamepadAxis(id, GamepadAxis::RightY, -0.9f);
    Step();
    EXPECT_EQ(changes, (std::vector<ControllerVersion>{ControllerVersion::XboxONE}));
    EXPECT_EQ(m->LastController(), Pad(id));
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);

    // Mouse and key are used in separate frames, so each becomes the last controller in turn. Both
    // report Keyboard, which is why that value appears twice.
    in().MoveMouse({4, 4});
    Step();
    in().PressKey(Key::W);
    Step();
    EXPECT_EQ(changes, (std::vector<ControllerVersion>{ControllerVersion::XboxONE, ControllerVersion::Keyboard,
                                                       ControllerVersion::Keyboard}));
    EXPECT_EQ(m->LastController(), mapping().keyboard());
    // The pointer returns without the flag being set again: using the gamepad hid it but left the
    // flag as it was.
    EXPECT_TRUE(Cursor::Visible());
    // W is still held during these frames, and continued use of the same controller must not
    // notify again.
    Step(1.0 / 60, 2);
    EXPECT_EQ(changes.size(), 3u);  // one notification per change
}

// Unlike on Android, connecting a pad on desktop changes the last controller silently; only use
// announces a change.
TEST_F(DesktopControllerTest, ConnectedGamepadIsAssignedAndBecomesLastWithoutNotification) {
    ControllerManager* m = MakeManager();
    Record(m);
    int id = in().ConnectGamepad("Pad");
    Step();
    EXPECT_EQ(m->LastController(), Pad(id));
    EXPECT_EQ(m->LastControllerVersion(), ControllerVersion::XboxONE);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(MapEnabled(m->playerGame(), *Pad(id), 1, 1));
    EXPECT_TRUE(MapEnabled(m->playerUI(), *Pad(id), 2, 2));
    in().DisconnectGamepad(id);
    Step();
    EXPECT_TRUE(changes.empty());  // desktop does nothing on disconnection
}

TEST_F(DesktopControllerTest, OneManagerSurvivesLoadsAndADuplicateGoesAtOnce) {
    ControllerManager* first = MakeManager();
    EXPECT_EQ(ControllerManager::Instance(), first);
    GameObject* dupObject = CreateGameObject("Duplicate");
    dupObject->SetActive(false);
    dupObject->AddComponent<ControllerManager>();
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> dup(dupObject);
    // Activation is the moment the duplicate finds an existing manager, and it must be gone when
    // this call returns, with no frame in between.
    dupObject->SetActive(true);
    EXPECT_FALSE(dup);
    EXPECT_EQ(ControllerManager::Instance(), first);
    // The loaded scene brings its own manager, as returning to a boot scene would. The first one
    // stays and the newcomer's whole object goes, not just the component.
    LoadSceneText("Next", R"({"objects": [{"name": "Boot", "components": [{"type": "ControllerManager"}]}]})");
    EXPECT_EQ(ControllerManager::Instance(), first);
    // Comparing the addresses of the names checks that it is the same scene object, not merely one
    // with an equal name.
    EXPECT_EQ(&first->gameObject().scene()->name(), &SceneManager::PersistentScene().name());
    EXPECT_FALSE(Find("Boot"));
}

// The template itself is not moved: the manager's child is a separate copy, so the child must
// differ from the object passed in.
TEST_F(DesktopControllerTest, TouchTemplateIsMadeAChildOfTheManager) {
    GameObject* touch = CreateGameObject("MobileController");
    touch->SetActive(false);
    ControllerManager* m = MakeManager(touch);
    const auto& children = m->transform().children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NE(&children[0]->gameObject(), touch);
    // A prefix test, because the copy's name may carry a suffix after the template's.
    EXPECT_EQ(children[0]->gameObject().name().rfind("MobileController", 0), 0u);
}

// An unknown name gives an empty result rather than falling back to Default, so a caller can tell
// a mistyped flag from a real choice.
TEST(PlatformSetting, ParsesTheFlagValues) {
    EXPECT_EQ(game::ParsePlatform("android"), game::Platform::Android);
    EXPECT_EQ(game::ParsePlatform("default"), game::Platform::Default);
    EXPECT_FALSE(game::ParsePlatform("ios"));
}

}  // namespace
