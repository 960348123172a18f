// A self-contained desktop pause menu drawn in immediate mode: resume, reset the level, options (field of
// view, look sensitivity, inverted vertical look) and quit, its settings kept in the preference store
// under "FOV", "Sensitivity" and "InvertY".
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class MouseLook;

class PauseMenu : public engine::Behaviour {
public:
    static bool paused;   // shared by every pause menu, across scene loads

    float minFOV = 45, maxFOV = 100;
    float minSensitivity = 1, maxSensitivity = 20;
    int littleButtonWidth = 0, littleButtonHeight = 0, buttonWidth = 0, buttonHeight = 0;
    int sliderWidth = 0, sliderHeight = 0, fontSize = 0;
    float fovSlider = 0.5f;
    float sensitivitySlider = 0.5f;
    bool mouseSettings = false;   // the options page is shown
    bool quitDialog = false;      // the quit confirmation is shown
    std::string invertYText = "Invert Y Axis";
    engine::Ref<MouseLook> camMouseLook;      // the main camera's look
    engine::Ref<MouseLook> capsuleMouseLook;  // the player's look
    float defaultFOV = 0, defaultSensitivity = 0;

    static constexpr const char* kFovKey = "FOV";
    static constexpr const char* kSensitivityKey = "Sensitivity";
    static constexpr const char* kInvertYKey = "InvertY";

    void PauseGame();
    void SetFOV();
    void SetSensitivity();
    void InvertY();
    void ResetToDefault();
    void RememberInvertY();
    void RememberFOV();
    void RememberSensitivity();
    void SetButtonDimensions(int width, int height);
    void DrawPauseMenuBG();
    // The field-of-view label of the options page ("Field of view [74]").
    std::string FovLabel() const;
    std::string SensitivityLabel() const;

    static void Describe(engine::TypeBuilder<PauseMenu>& t);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    void DrawOptions(int W, int H);
    void DrawMain(int W, int H);
    void DrawQuit(int W, int H);
    engine::Routine CallLater(double seconds, void (PauseMenu::*call)());
    int pass_ = 0;
};

}  // namespace game
