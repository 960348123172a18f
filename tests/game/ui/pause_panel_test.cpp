// The pause panel as the flow scenes author it: its two modes, the selection on pause and around the
// return-home confirmation, the back control, the options cursor, and the view options kept in the
// preference store.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "game/flow/GameManager.h"
#include "game/player/MouseLook.h"
#include "game/ui/OptionsCursor.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/ViewOptions.h"
#include "tests/game/support/game_fixture.h"

using namespace game;

namespace {

// Each test boots to Home and takes the panel from the GameManager, so it begins in the panel's
// home mode and has to call GoToLevel before it can pause. The manager and panel pointers are kept
// across scene loads, which relies on both outliving the scene that is replaced.
class PausePanelTest : public test::GameTest {
protected:
    void SetUp() override {
        BootToHome();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        panel = gm->PausePanel();
        ASSERT_NE(panel, nullptr);
    }
    // Loading runs over several frames, so this waits until the scene is active under its name and
    // the loading flag has dropped, then steps one more frame before the test looks at anything.
    void GoToLevel(int level) {
        gm->LoadLevel(level);
        const std::string name = "Level" + std::to_string(level);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == name && !gm->loadingNextLevel; }, 10));
        Step(1.0 / 60.0);
    }
    engine::ScriptedInputBackend& in() { return *engine::Input::Module()->scripted(); }
    // The release gets a frame of its own, so a second tap of the same key counts as a new press.
    void Tap(engine::Key key) {
        in().PressKey(key);
        Step(1.0 / 60.0);
        in().ReleaseKey(key);
        Step(1.0 / 60.0);
    }
    engine::GameObject* Selected() {
        auto* es = engine::ui::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    // An unset reference gives null, which lets the result be compared directly with Selected().
    static engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Selectable>& s) {
        return s ? &s->gameObject() : nullptr;
    }

    GameManager* gm = nullptr;
    PausePanelController* panel = nullptr;
};

TEST_F(PausePanelTest, InALevelTheBackControlClosesTheConfirmationAndThenResumes) {
    GoToLevel(1);
    ASSERT_FALSE(panel->isShown());
    Tap(engine::Key::Escape);
    ASSERT_TRUE(gm->IsPaused());
    EXPECT_EQ(Selected(), ObjectOf(panel->_contiueButton));

    // The main-menu button opens the confirmation with "no" selected.
    dynamic_cast<engine::ui::Button*>(panel->_mainMenuButton.get())->Press();
    // The press takes effect at once: no frame is stepped between it and these checks.
    EXPECT_TRUE(panel->isReturnToHomePanelOpen());
    EXPECT_EQ(Selected(), ObjectOf(panel->_noButton));
    EXPECT_EQ(panel->_goToMainMenu->alpha, 1.0f);
    EXPECT_EQ(panel->_optionContainer->alpha, 0.0f);

    // Backspace is only the interface's back; Escape is also the game's pause: both close it first.
    for (engine::Key back : {engine::Key::Backspace, engine::Key::Escape}) {
        SCOPED_TRACE(back == engine::Key::Escape ? "Escape" : "Backspace");
        // On the first pass the confirmation is already open from the button press above, on the
        // second Backspace has closed it, so opening has to work from either state.
        panel->OpenReturnHomePanel();
        Tap(back);
        EXPECT_FALSE(panel->isReturnToHomePanelOpen());
        // One press goes back one level only. If Escape also reached the game's pause, the same
        // press would close the confirmation and resume the game.
        EXPECT_TRUE(gm->IsPaused());
        EXPECT_EQ(Selected(), ObjectOf(panel->_mainMenuButton));
        EXPECT_EQ(panel->_optionContainer->alpha, 1.0f);
        EXPECT_EQ(panel->_goToMainMenu->alpha, 0.0f);
    }
    // With the confirmation closed, the same key now resumes.
    Tap(engine::Key::Backspace);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PausePanelTest, ModesFollowTheSceneAndTheBackControlDoesNothingAtHome) {
    auto* background = panel->_blackBackground.get();
    ASSERT_NE(background, nullptr);
    GoToLevel(1);
    EXPECT_TRUE(panel->isGameMode());
    EXPECT_TRUE(background->enabled());
    EXPECT_TRUE(panel->_pauseButtons->activeSelf());
    EXPECT_FALSE(panel->_instructions->activeSelf());
    EXPECT_FALSE(panel->_controls->activeSelf());
    for (auto& t : panel->_texts) EXPECT_EQ(t->color, engine::Color::White()) << t->gameObject().path();
    // In game mode the continue button sits above the music slider, and upward navigation has to
    // lead to it.
    EXPECT_EQ(panel->musicSlider->FindSelectableOnUp(), panel->_contiueButton.get());

    gm->LoadHome();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home" && !gm->loadingNextLevel; }, 10));
    EXPECT_FALSE(panel->isGameMode());
    EXPECT_FALSE(background->enabled());
    EXPECT_FALSE(panel->_pauseButtons->activeSelf());
    EXPECT_TRUE(panel->_instructions->activeSelf());
    EXPECT_FALSE(panel->isShown());
    // The handler is called directly and then reached through the key, as neither route may change
    // the pause state or the time scale at Home.
    panel->OnBack();
    Tap(engine::Key::Backspace);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PausePanelTest, TheOptionsCursorShowsOnlyForAGamepadOnTheSelectedControl) {
    GoToLevel(1);
    Tap(engine::Key::Escape);
    auto* music = panel->musicSlider.get();
    auto* cursor = music->GetComponent<OptionsCursor>();
    ASSERT_NE(cursor, nullptr);
    auto* effects = music->FindSelectableOnDown();
    ASSERT_NE(effects, nullptr);
    auto* effectsCursor = effects->GetComponent<OptionsCursor>();
    // Pausing selects the continue button, so the slider has to be selected by hand.
    music->Select();
    Step(1.0 / 60.0, 2);
    // Selection alone does not show the cursor; its alpha also depends on the device in use.
    EXPECT_TRUE(cursor->IsSelected());
    EXPECT_EQ(cursor->_cursor->alpha, 0.0f);  // keyboard and mouse: never

    const int pad = in().ConnectGamepad("Xbox Wireless Controller");
    Step(1.0 / 60.0);
    // The test goes beyond connecting the pad and presses a button, so that the pad has given
    // input before the cursor is checked.
    in().PressGamepadButton(pad, engine::GamepadButton::South);
    Step(1.0 / 60.0, 2);
    in().ReleaseGamepadButton(pad, engine::GamepadButton::South);
    // Selected again so that the check does not depend on what the button press did to the
    // selection.
    music->Select();
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(cursor->_cursor->alpha, 1.0f);
    EXPECT_EQ(effectsCursor->_cursor->alpha, 0.0f);
    // Moving the selection hands the cursor over: the old one hides as the new one shows, within
    // one frame.
    effects->Select();
    Step(1.0 / 60.0);
    EXPECT_FALSE(cursor->IsSelected());
    EXPECT_EQ(cursor->_cursor->alpha, 0.0f);
    EXPECT_EQ(effectsCursor->_cursor->alpha, 1.0f);
}

TEST_F(PausePanelTest, ViewOptionsAreStoredAndReachTheNextLevelsCamera) {
    // Found while still at Home and used after the level loads, so the component has to survive
    // the scene change.
    auto* view = engine::FindObjectOfType<ViewOptions>(true);
    ASSERT_NE(view, nullptr);
    GoToLevel(1);
    // Changing the control is enough to store the value; the test makes no separate save call
    // before reading the preferences.
    view->fovSlider->SetValue(80);
    view->invertYToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("FOV"), 80);
    EXPECT_EQ(engine::Prefs::GetInt("InvertY"), 1);
    gm->LoadLevel(2);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Level2" && !gm->loadingNextLevel; }, 10));
    Step(1.0 / 60.0);
    // Fetched only after the second load, so the 80 and the inversion are read from the camera
    // current in Level2.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 80);
    auto* look = cam->GetComponent<MouseLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->invertY);
}

}  // namespace
