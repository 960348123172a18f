// The immediate-mode desktop pause menu: its settings in the preference store on a first run and on
// later runs, the delayed application of stored values, the labels, pausing, and the reset to defaults.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/storage/prefs.h"
#include "game/player/MouseLook.h"
#include "game/ui/PauseMenu.h"
#include "tests/game/support/game_fixture.h"

using namespace game;
using engine::Prefs;

namespace {

// The authored numbers here are the ones the tests expect back: field of view 70 and sensitivity
// 3. The two MouseLook components differ in axes, 1 on the body and 2 on the camera.
const char* kPauseScene = R"({"objects": [
 {"name": "Player", "tag": "Player", "components": [{"type": "MouseLook", "axes": 1, "sensitivityX": 3, "sensitivityY": 3, "FreezeSeconds": 0}],
  "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 70},
               {"type": "MouseLook", "axes": 2, "sensitivityX": 3, "sensitivityY": 3, "FreezeSeconds": 0}]}]},
 {"name": "Menu", "components": [{"type": "PauseMenu"}]}]})";

class PauseMenuTest : public test::GameTest {
protected:
    // The paused flag is static and the time scale is global, so both outlive the scene; a test
    // that stops between its two PauseGame calls would otherwise leave the next one frozen.
    void TearDown() override {
        PauseMenu::paused = false;
        engine::Time::SetTimeScale(1);
    }
    // Preferences must be set or deleted before this call, because the menu reads them as it
    // starts. An ASSERT in here ends only this helper, not the calling test.
    void Load() {
        LoadSceneText("Course", kPauseScene);
        Step(1.0 / 200.0);  // the menu starts
        menu = engine::FindObjectOfType<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        cam = engine::Camera::main();
        camLook = cam->GetComponent<MouseLook>();
        bodyLook = engine::FindWithTag("Player")->GetComponent<MouseLook>();
    }
    PauseMenu* menu = nullptr;
    engine::Camera* cam = nullptr;
    MouseLook* camLook = nullptr;
    MouseLook* bodyLook = nullptr;
};

TEST_F(PauseMenuTest, AFirstRunStoresTheCurrentSettings) {
    Prefs::DeleteAll();
    Load();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(PauseMenu::kInvertYKey, -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PauseMenu::kFovKey), 70);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PauseMenu::kSensitivityKey), 3);
    EXPECT_FLOAT_EQ(menu->defaultFOV, 70);
    EXPECT_FLOAT_EQ(menu->defaultSensitivity, 3);
    // A tenth of a second outlasts the delays before stored values are applied, so the 0 just
    // stored must not turn into an inversion.
    Step(0.1);
    EXPECT_FALSE(camLook->invertY);
}

TEST_F(PauseMenuTest, ALaterRunAppliesTheStoredSettingsALittleAfterItStarts) {
    Prefs::SetInt(PauseMenu::kInvertYKey, 1);
    Prefs::SetFloat(PauseMenu::kFovKey, 85);
    Prefs::SetFloat(PauseMenu::kSensitivityKey, 2);
    Load();
    Step(0.004);  // the menu started 0.005 s into its first frame: 0.004 s after it, nothing yet
    EXPECT_FALSE(camLook->invertY);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    Step(0.007);  // 0.011 s after the start: the inversion
    EXPECT_TRUE(camLook->invertY);
    EXPECT_FALSE(bodyLook->invertY);
    // Applying the stored value must not toggle it: the 1 stays 1.
    EXPECT_EQ(Prefs::GetInt(PauseMenu::kInvertYKey), 1);
    // The label names what the next press would do, so it offers the normal axis while the
    // inversion is on.
    EXPECT_EQ(menu->invertYText, "Normal Y Axis");
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    Step(0.01);   // 0.021 s: the field of view and the sensitivity
    EXPECT_FLOAT_EQ(cam->fieldOfView, 85);
    // The stored 2 multiplies the authored 3 instead of replacing it, which gives 6.
    EXPECT_FLOAT_EQ(bodyLook->sensitivityX, 3 * 2);
    EXPECT_FLOAT_EQ(camLook->sensitivityY, 3 * 2);
}

TEST_F(PauseMenuTest, LabelsShowTheIntegerPartAndResetGoesBackToTheStartingValues) {
    Prefs::DeleteAll();
    Load();
    // Both fractions are above one half, so rounding would show 75 and 13 where truncation shows
    // 74 and 12.
    menu->fovSlider = 74.9f;
    menu->sensitivitySlider = 12.6f;
    EXPECT_EQ(menu->FovLabel(), "Field of view [74]");
    EXPECT_EQ(menu->SensitivityLabel(), "Sensitivity [12]");
    menu->SetFOV();
    menu->SetSensitivity();
    menu->InvertY();
    // Without the inversion on at this point, the check after the reset would pass with nothing
    // undone.
    ASSERT_TRUE(camLook->invertY);
    menu->ResetToDefault();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PauseMenu::kFovKey), 70);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PauseMenu::kSensitivityKey), 3);
    EXPECT_FALSE(camLook->invertY);
    EXPECT_EQ(Prefs::GetInt(PauseMenu::kInvertYKey), 0);
    EXPECT_EQ(menu->invertYText, "Invert Y Axis");
}

TEST_F(PauseMenuTest, InvertingWithoutAStoredKeyChangesNothing) {
    Prefs::DeleteAll();
    Load();
    // Deleted after loading, since a first run writes the key itself.
    Prefs::DeleteKey(PauseMenu::kInvertYKey);
    menu->InvertY();
    EXPECT_FALSE(camLook->invertY);
    EXPECT_FALSE(Prefs::HasKey(PauseMenu::kInvertYKey));
}

TEST_F(PauseMenuTest, PausingSwapsTheTimeScaleAndSharesTheFlag) {
    Load();
    menu->PauseGame();
    EXPECT_TRUE(PauseMenu::paused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Step(1.0 / 60.0);  // the menu is drawn headless without trouble
    // The same call resumes, so a second one restores the scale to 1.
    menu->PauseGame();
    EXPECT_FALSE(PauseMenu::paused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
