// The tutorial prompts: the paged tutorial that holds the game until its last phrase, the movement and
// run prompts that dismiss themselves once, the controller-matched variants, and the check that removes
// the tutorial for a player who has been past the first level.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/input/ControllerManager.h"
#include "game/persistence/DataInterface.h"
#include "game/ui/TutorialAltro.h"
#include "game/ui/TutorialCheck.h"
#include "game/ui/TutorialMovement.h"
#include "game/ui/TutorialRun.h"
#include "tests/game/support/game_fixture.h"

using namespace game;

namespace {

// A tutorial canvas like level 0's, with three phrases and the movement and run prompts.
const char* kTutorialScene = R"({"objects": [
 {"name": "ControllerManager", "components": [{"type": "ControllerManager"}]},
 {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
 {"name": "Tutorial", "components": [{"type": "Canvas"}, {"type": "TutorialCheck", "_content": {"ref": "Tutorial/Content", "type": "RectTransform"}}],
  "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [
   {"name": "Movement", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]}, {"type": "CanvasGroup", "alpha": 0},
     {"type": "TutorialMovement", "_controllerContent": {"ref": "Tutorial/Content/Movement/Controller"},
      "_touchContent": {"ref": "Tutorial/Content/Movement/Touch"}, "_mouseContent": {"ref": "Tutorial/Content/Movement/Mouse"},
      "_runText": {"ref": "Tutorial/Content/Run/Text", "type": "Text"}}],
    "children": [{"name": "Controller", "components": [{"type": "RectTransform"}]},
                 {"name": "Touch", "components": [{"type": "RectTransform"}]},
                 {"name": "Mouse", "components": [{"type": "RectTransform"}]}]},
   {"name": "Run", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
     {"type": "TutorialRun", "run": {"ref": "Tutorial/Content/Run", "type": "CanvasGroup"}}],
    "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hold [B] to run"}]}]},
   {"name": "Altro", "active": false, "components": [{"type": "RectTransform"},
     {"type": "TutorialAltro", "_button": {"ref": "Tutorial/Content/Altro/Next", "type": "Button"},
      "_textButton": {"ref": "Tutorial/Content/Altro/Next/Text", "type": "Text"},
      "_imageButton": {"ref": "Tutorial/Content/Altro/Next/Glyph", "type": "Image"},
      "_buttonsSprites": ["art/ui/glyphs/pad_south.png"],
      "Frasi": [{"ref": "Tutorial/Content/Altro/P1", "type": "CanvasGroup"}, {"ref": "Tutorial/Content/Altro/P2", "type": "CanvasGroup"},
                {"ref": "Tutorial/Content/Altro/P3", "type": "CanvasGroup"}],
      "NormalSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Normal"},
      "PauseSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Pause"}}],
    "children": [
     {"name": "P1", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
     {"name": "P2", "active": false, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}]},
     {"name": "P3", "active": false, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}]},
     {"name": "Next", "components": [{"type": "RectTransform", "sizeDelta": [200, 60]},
       {"type": "Button", "targetGraphic": {"ref": "Tutorial/Content/Altro/Next/Text", "type": "Text"},
        "onClick": [{"target": {"ref": "Tutorial/Content/Altro", "type": "TutorialAltro"}, "call": "Advance"}]}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Next"}]},
                   {"name": "Glyph", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]}]})";

// The scene starts with the movement and run prompts active at alpha 0 and the paged tutorial
// inactive, so a test that needs the paged one activates it itself. The derived parameterised
// suite reuses this loading with different records of levels seen.
class TutorialTest : public test::GameTest {
protected:
    // levelsSeen: the record's LivelliVisti before the scene loads.
    void Load(std::vector<int32_t> levelsSeen) {
        // The record has to be filled before the scene loads, because TutorialCheck decides from
        // it at the start whether the tutorial stays.
        DataInterface::Initialize();
        DataInterface::Load();
        DataInterface::Data()->LivelliVisti = std::move(levelsSeen);
        LoadSceneText("Tutorial", kTutorialScene);
        // Taken before the first step, since the check may deactivate this object during it. The
        // pointer stays usable afterwards because the object is switched off, not destroyed.
        root = engine::Find("Tutorial");
        ASSERT_NE(root, nullptr);
        Step(1.0 / 60.0);
        cm = ControllerManager::Instance();
        ASSERT_NE(cm, nullptr);
        // Gameplay input is switched on by hand, so the tests for moving and running do not depend
        // on another object doing it.
        cm->playerGame()->SetActive(true);
    }
    // An object of the tutorial by its path, inactive ones included.
    engine::GameObject* Find(const std::string& path) {
        // The search below is relative to the root, so the prefix is cut off:
        // "Tutorial/Content/Run" becomes "Content/Run". The bare root name is shorter than that
        // prefix and substr would throw, hence the early return.
        if (path == "Tutorial") return root;
        engine::Transform* t = root->transform().Find(path.substr(std::string("Tutorial/").size()));
        return t ? &t->gameObject() : nullptr;
    }
    engine::ScriptedInputBackend& in() { return *engine::Input::Module()->scripted(); }
    void Tap(engine::Key key) {
        in().PressKey(key);
        Step(1.0 / 60.0);
        in().ReleaseKey(key);
        Step(1.0 / 60.0);
    }
    // Both snapshots are authored from the same mixer, so its target index can be compared with
    // either of them.
    engine::AudioMixer* Mixer(TutorialAltro* t) { return t->NormalSnapshot.audioMixer(); }

    ControllerManager* cm = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(TutorialTest, ThePagedTutorialHoldsTheGameUntilItsLastPhraseAndIgnoresPressesWhilePhrasesChange) {
    Load({0});
    engine::GameObject* altroObj = Find("Tutorial/Content/Altro");
    ASSERT_NE(altroObj, nullptr);
    // Activating the object is what stops the game, enables interface input, shows the cursor and
    // moves the mixer to the pause snapshot.
    altroObj->SetActive(true);
    Step(1.0 / 60.0);
    auto* altro = altroObj->GetComponent<TutorialAltro>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(cm->playerUI()->isActive());
    EXPECT_TRUE(cm->IsCursoVisible());
    EXPECT_EQ(Mixer(altro)->targetSnapshot(), altro->PauseSnapshot.index());
    // The button is selected from the start, which lets Return press it without the mouse.
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &altro->_button->gameObject());
    EXPECT_EQ(altro->_textButton->fontSize, TutorialAltro::kButtonFontSize);

    Tap(engine::Key::Return);
    // The index moves to the new phrase at the press itself, before the fades have run.
    EXPECT_EQ(altro->i, 1);
    Tap(engine::Key::Return);  // the next phrase is not in yet
    EXPECT_EQ(altro->i, 1);
    // Press goes straight to the button without keyboard input, so the refusal cannot rest on key
    // handling alone.
    dynamic_cast<engine::ui::Button*>(altro->_button.get())->Press();  // nor is a click taken
    EXPECT_EQ(altro->i, 1);
    // Forty frames are about 0.67 s. The time scale is 0 throughout, so a fade on scaled time
    // would never advance.
    Step(1.0 / 60.0, 40);      // 0.2 s out, then 0.2 s wait and 0.3 s in, on unscaled time
    EXPECT_FALSE(Find("Tutorial/Content/Altro/P1")->activeSelf());
    EXPECT_EQ(altro->Frasi[1]->alpha, 1.0f);
    EXPECT_TRUE(cm->playerUI()->isActive());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    Tap(engine::Key::Return);
    Step(1.0 / 60.0, 40);
    EXPECT_EQ(altro->i, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Index 2 is the last of the three phrases, so this press ends the tutorial instead of turning
    // a page, and undoes what the activation did to time, cursor and mixer.
    Tap(engine::Key::Return);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(altroObj->activeSelf());
    EXPECT_FALSE(cm->IsCursoVisible());
    EXPECT_EQ(Mixer(altro)->targetSnapshot(), altro->NormalSnapshot.index());
}

TEST_F(TutorialTest, ThePagedTutorialsButtonFollowsTheControllerBothWays) {
    Load({0});
    engine::GameObject* altroObj = Find("Tutorial/Content/Altro");
    altroObj->SetActive(true);
    Step(1.0 / 60.0);
    auto* altro = altroObj->GetComponent<TutorialAltro>();
    EXPECT_TRUE(altro->_textButton->gameObject().activeSelf());
    const int pad = in().ConnectGamepad("Xbox Wireless Controller");
    Step(1.0 / 60.0);
    // The glyph for the phrase button is pad_south, so North counts as gamepad input without being
    // the button shown.
    in().PressGamepadButton(pad, engine::GamepadButton::North);
    Step(1.0 / 60.0, 2);
    in().ReleaseGamepadButton(pad, engine::GamepadButton::North);
    Step(1.0 / 60.0);
    // Checked first, because the expectations below mean nothing unless the manager has recognised
    // the pad.
    ASSERT_EQ(cm->LastControllerVersion(), ControllerVersion::XboxONE);
    EXPECT_FALSE(altro->_isMouse);
    EXPECT_TRUE(altro->_imageButton->gameObject().activeSelf());
    EXPECT_FALSE(altro->_textButton->gameObject().activeSelf());
    EXPECT_EQ(altro->_imageButton->sprite, "art/ui/glyphs/pad_south.png");
    // The target graphic has to change together with the visible one, or the button's state would
    // be drawn on a hidden graphic.
    EXPECT_EQ(altro->_button->targetGraphic.get(), altro->_imageButton.get());
    // Any keyboard input would do for this step; it only has to move the prompt back from the pad
    // to the text.
    in().PressKey(engine::Key::Q);
    Step(1.0 / 60.0, 2);
    in().ReleaseKey(engine::Key::Q);
    Step(1.0 / 60.0);
    EXPECT_TRUE(altro->_isMouse);
    EXPECT_TRUE(altro->_textButton->gameObject().activeSelf());
    EXPECT_EQ(altro->_button->targetGraphic.get(), altro->_textButton.get());
}

// One row of the table: the levels seen before loading, and whether the tutorial should still be
// active after it. The name becomes the test's suffix, so it must be unique and made of letters,
// digits or underscores.
struct CheckCase {
    const char* name;
    std::vector<int32_t> seen;
    bool shown;
};

// WithParamInterface adds only GetParam; the test base itself comes from TutorialTest, so there is
// no second one.
class TutorialCheckTest : public TutorialTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TutorialCheckTest, OnlyAPlayerWhoHasNotBeenPastTheFirstLevelSeesTheTutorial) {
    Load(GetParam().seen);
    EXPECT_EQ(Find("Tutorial")->activeSelf(), GetParam().shown);
    engine::GameObject* content = Find("Tutorial/Content");
    // The scale and the position are expected in the hidden cases too, so the layout change does
    // not depend on the outcome of the check.
    EXPECT_FLOAT_EQ(content->transform().localScale().x, TutorialCheck::kContentScale);
    // Authored at -200, so the start of the scene has to move the prompt to -100.
    EXPECT_FLOAT_EQ(Find("Tutorial/Content/Movement")->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y, -100);
}

// The boundary lies between {0} and {0, 1}: an empty record counts as a new player, and seeing
// level 1 is enough to hide the tutorial.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialCheckTest,
                         ::testing::Values(CheckCase{"NewPlayer", {0}, true}, CheckCase{"NothingSeen", {}, true},
                                           CheckCase{"PastTheFirstLevel", {0, 1}, false},
                                           CheckCase{"FurtherStill", {0, 1, 2, 3}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, MovingDuringTheFadeInDismissesTheMovementPromptFromWhereItStood) {
    Load({0});
    auto* movement = Find("Tutorial/Content/Movement")->GetComponent<TutorialMovement>();
    Step(1.0 / 60.0, 30);  // half a second into the fade-in
    const float atMove = movement->thisCanvas->alpha;
    // The alpha must lie strictly between the ends, or the later comparison could not tell a
    // fade-out starting here from one starting at 0 or 1.
    ASSERT_GT(atMove, 0.0f);
    ASSERT_LT(atMove, 1.0f);
    in().PressKey(engine::Key::W);
    Step(1.0 / 60.0, 2);
    in().ReleaseKey(engine::Key::W);
    // The flag drops at the move, although the prompt stays on screen for some seconds more.
    EXPECT_FALSE(movement->_isVisible);
    Step(1.0 / 60.0, 100);  // the fade-in completes
    EXPECT_FLOAT_EQ(movement->thisCanvas->alpha, 1.0f);
    Step(1.0 / 60.0, 90);   // three seconds after the move the fade-out begins, from the alpha of then
    // About 192 frames, or 3.2 s, have passed since the move, so the fade-out is some 0.2 s old.
    // The alpha has dropped from 1 to near the remembered value, and the tolerance covers the
    // little it has faded since.
    EXPECT_NEAR(movement->thisCanvas->alpha, atMove, 0.05f);
    // Another 130 frames, about 2.2 s, let the fade-out finish, after which the prompt deactivates
    // itself.
    Step(1.0 / 60.0, 130);
    EXPECT_FALSE(movement->gameObject().activeSelf());
    // The run text names the gamepad's run button.
    EXPECT_EQ(Find("Tutorial/Content/Run/Text")->GetComponent<engine::ui::Text>()->text, "Hold RT to run");
}

TEST_F(TutorialTest, PressingRunTwiceStartsOneFadeOut) {
    Load({0});
    auto* run = Find("Tutorial/Content/Run")->GetComponent<TutorialRun>();
    // 200 frames are 3.33 s, just past the three seconds the wait and the fade-in take together.
    Step(1.0 / 60.0, 200);  // waited a second, faded in over two
    EXPECT_FLOAT_EQ(run->run->alpha, 1.0f);
    // Each pass takes 31 frames, so the second press comes about 0.52 s after the first, well
    // inside the three-second wait before the fade-out.
    for (int press = 0; press < 2; ++press) {
        in().PressKey(engine::Key::LeftShift);
        Step(1.0 / 60.0);
        in().ReleaseKey(engine::Key::LeftShift);
        Step(1.0 / 60.0, 30);
    }
    EXPECT_TRUE(run->Run);
    // One second into the fade that began three seconds after the first press: halfway. A second fade
    // begun by the second press would be writing a higher alpha over it.
    Step(1.0 / 60.0, 179);
    // 62 frames of the loop and 179 here make 241, about 4.02 s after the first press, so a
    // two-second fade begun at 3 s stands at 0.5. One begun by the second press would stand near
    // 0.75, outside the tolerance.
    EXPECT_NEAR(run->run->alpha, 0.5f, 0.05f);
    // This brings the total to 303 frames, about 5.05 s, just past the end of the first fade at 5
    // s.
    Step(1.0 / 60.0, 62);
    EXPECT_FALSE(run->gameObject().activeSelf());
}

}  // namespace
