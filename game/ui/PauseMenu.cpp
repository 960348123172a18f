// The immediate-mode desktop pause menu.
#include "game/ui/PauseMenu.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/imgui/imgui_module.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "game/player/CameraZoom.h"
#include "game/player/MouseLook.h"

namespace game {

// Draws a pause menu with Dear ImGui and applies its settings to the camera and the mouse looks.
// OnEnable registers Draw as a GUI pass, which draws nothing until PauseGame sets the shared
// paused flag. Two flags then choose between the options, quit and main pages. Start records the
// scene's own values as defaults before stored preferences replace them, and applies the stored
// ones shortly afterwards through delayed calls. The setters write to both the scene and the
// preferences, so the sliders, the scene and the store stay in step.
bool PauseMenu::paused = false;

namespace {
constexpr double kInvertDelay = 0.01;
constexpr double kRememberDelay = 0.02;
// Screen width per unit of font size: a width of 1920 gives 78.69, cut to 78.
constexpr float kFontDivisor = 24.4f;

// Style of the menu: a dim veil, pale buttons with dark text, a light track with a round thumb.
const ImVec4 kVeil{0.06f, 0.05f, 0.09f, 0.82f};
const ImVec4 kButton{0.93f, 0.90f, 0.86f, 1.0f};
const ImVec4 kButtonHover{1.0f, 0.84f, 0.55f, 1.0f};
const ImVec4 kButtonText{0.12f, 0.10f, 0.16f, 1.0f};
const ImVec4 kTrack{0.93f, 0.90f, 0.86f, 0.35f};
const ImVec4 kThumb{1.0f, 0.84f, 0.55f, 1.0f};

bool ButtonAt(const char* label, int x, int y, int w, int h) {
    ImGui::SetCursorPos(ImVec2(float(x), float(y)));
    return ImGui::Button(label, ImVec2(float(w), float(h)));
}

// Centres the text in the given box. The measurement depends on the current font scale, so this
// must run inside the menu window after its scale is set.
void LabelAt(const std::string& text, int x, int y, int w, int h) {
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    ImGui::SetCursorPos(ImVec2(float(x) + (float(w) - size.x) * 0.5f, float(y) + (float(h) - size.y) * 0.5f));
    ImGui::TextUnformatted(text.c_str());
}

bool SliderAt(const char* id, float* value, float lo, float hi, int x, int y, int w, int h) {
    ImGui::SetCursorPos(ImVec2(float(x), float(y)));
    ImGui::PushItemWidth(float(w));
    // ImGui makes a frame as tall as the font plus twice the padding, so this padding gives the
    // slider the height h: h = 90 with a 78 pixel font gives 6. A font taller than h gets no
    // padding.
    const float pad = std::max(0.0f, (float(h) - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, pad));
    // The empty format hides the number on the track; the page shows the values in its own labels.
    bool changed = ImGui::SliderFloat(id, value, lo, hi, "");
    ImGui::PopStyleVar();
    ImGui::PopItemWidth();
    return changed;
}
}  // namespace

void PauseMenu::Describe(engine::TypeBuilder<PauseMenu>& t) {
    ENGINE_FIELD(t, minFOV);
    ENGINE_FIELD(t, maxFOV);
    ENGINE_FIELD(t, minSensitivity);
    ENGINE_FIELD(t, maxSensitivity);
    ENGINE_METHOD(t, PauseGame);
    ENGINE_METHOD(t, ResetToDefault);
}

void PauseMenu::OnEnable() {
    // A pass_ of 0 means not registered, which prevents a second registration.
    if (auto* gui = engine::ImGuiModule::Current(); gui && pass_ == 0) pass_ = gui->Add([this] { Draw(); });
}

void PauseMenu::OnDisable() {
    // The registered callback holds this object's pointer, so it has to be removed when the
    // component is disabled.
    if (auto* gui = engine::ImGuiModule::Current(); gui && pass_ != 0) gui->Remove(pass_);
    pass_ = 0;
}

// Derives the control sizes from the screen with integer division. A 1920 by 1080 screen gives
// buttons of 960 by 180, little buttons of 160 by 135 and sliders of 320 by 90.
void PauseMenu::SetButtonDimensions(int W, int H) {
    littleButtonWidth = W / 12;
    littleButtonHeight = H / 8;
    buttonWidth = W / 2;
    buttonHeight = H / 6;
    sliderWidth = W / 6;
    sliderHeight = H / 12;
}

void PauseMenu::Start() {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    SetButtonDimensions(W, H);
    fontSize = int(float(W) / kFontDivisor);
    if (engine::Camera* cam = engine::Camera::main()) {
        fovSlider = cam->fieldOfView;
        camMouseLook = cam->GetComponent<MouseLook>();
    }
    if (engine::GameObject* player = engine::FindWithTag("Player")) {
        capsuleMouseLook = player->GetComponent<MouseLook>();
        if (MouseLook* look = capsuleMouseLook.get()) sensitivitySlider = look->sensitivityX;
    }
    // The defaults must be taken before the Remember calls, which overwrite the sliders with
    // stored values; otherwise a reset would return to the last saved settings.
    defaultFOV = fovSlider;
    defaultSensitivity = sensitivitySlider;
    RememberInvertY();
    RememberFOV();
    RememberSensitivity();
}

// Taking a member function pointer lets one routine serve all three delayed restores.
engine::Routine PauseMenu::CallLater(double seconds, void (PauseMenu::*call)()) {
    co_await engine::WaitForSeconds(seconds);
    (this->*call)();
}

// Restores the inversion by replaying the toggle. A stored value of 0 or less needs no call, and a
// first run just creates the key that InvertY requires.
void PauseMenu::RememberInvertY() {
    using engine::Prefs;
    if (!Prefs::HasKey(kInvertYKey)) {
        engine::Log("PauseMenu: no InvertY stored, storing 0");
        Prefs::SetInt(kInvertYKey, 0);
        return;
    }
    if (Prefs::GetInt(kInvertYKey) > 0) {
        // Stored as 0 so that the delayed toggle turns the inversion on and stores 1 again.
        Prefs::SetInt(kInvertYKey, 0);
        StartRoutine(CallLater(kInvertDelay, &PauseMenu::InvertY));
    }
}

void PauseMenu::RememberFOV() {
    using engine::Prefs;
    if (Prefs::HasKey(kFovKey)) {
        // The slider takes the stored value at once, while the camera follows when the delayed
        // SetFOV runs.
        fovSlider = Prefs::GetFloat(kFovKey);
        StartRoutine(CallLater(kRememberDelay, &PauseMenu::SetFOV));
        return;
    }
    engine::Log("PauseMenu: no FOV stored, storing the camera's");
    engine::Camera* cam = engine::Camera::main();
    Prefs::SetFloat(kFovKey, cam ? cam->fieldOfView : fovSlider);
}

void PauseMenu::RememberSensitivity() {
    using engine::Prefs;
    if (Prefs::HasKey(kSensitivityKey)) {
        sensitivitySlider = Prefs::GetFloat(kSensitivityKey);
        StartRoutine(CallLater(kRememberDelay, &PauseMenu::SetSensitivity));
        return;
    }
    engine::Log("PauseMenu: no Sensitivity stored, storing the player's");
    MouseLook* look = capsuleMouseLook.get();
    // Without a player look, the slider's current value is stored instead.
    Prefs::SetFloat(kSensitivityKey, look ? look->sensitivityX : sensitivitySlider);
}

void PauseMenu::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) PauseGame();
}

void PauseMenu::PauseGame() {
    paused = !paused;
    // Mirrors the scale, so 1 becomes 0 and 0 becomes 1. The flag and the scale flip together
    // here, and setting one elsewhere would put them out of step.
    engine::Time::SetTimeScale(1.0f - engine::Time::TimeScale());
    engine::Log(paused ? "Game Paused" : "Game Resumed");
}

void PauseMenu::SetFOV() {
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        // The zoom component keeps its own base value, which has to match the field of view set on
        // the camera.
        if (auto* zoom = cam->GetComponent<CameraZoom>()) zoom->baseFOV = fovSlider;
        cam->fieldOfView = fovSlider;
    }
    engine::Prefs::SetFloat(kFovKey, fovSlider);
}

void PauseMenu::SetSensitivity() {
    if (MouseLook* look = camMouseLook.get()) look->SetSensitivity(sensitivitySlider);
    if (MouseLook* look = capsuleMouseLook.get()) look->SetSensitivity(sensitivitySlider);
    engine::Prefs::SetFloat(kSensitivityKey, sensitivitySlider);
}

// Toggles from the stored preference, not from the look's current state: a stored 0 turns
// inversion on and stores 1, and a stored 1 does the reverse. Only the camera's look is changed,
// and the button text names what the next press will do.
void PauseMenu::InvertY() {
    using engine::Prefs;
    if (!Prefs::HasKey(kInvertYKey)) {
        engine::Log("PauseMenu: no InvertY stored, nothing inverted");
        return;
    }
    const bool invert = Prefs::GetInt(kInvertYKey) <= 0;
    if (MouseLook* look = camMouseLook.get()) look->invertY = invert;
    Prefs::SetInt(kInvertYKey, invert ? 1 : 0);
    invertYText = invert ? "Normal Y Axis" : "Invert Y Axis";
}

void PauseMenu::ResetToDefault() {
    fovSlider = defaultFOV;
    SetFOV();
    sensitivitySlider = defaultSensitivity;
    SetSensitivity();
    // Storing 1 first makes the toggle below come out as not inverted, whatever was set before.
    engine::Prefs::SetInt(kInvertYKey, 1);
    InvertY();
}

// The cast drops the fraction, so 74.9 is shown as 74.
std::string PauseMenu::FovLabel() const { return "Field of view [" + std::to_string(int(fovSlider)) + "]"; }
std::string PauseMenu::SensitivityLabel() const { return "Sensitivity [" + std::to_string(int(sensitivitySlider)) + "]"; }

void PauseMenu::DrawPauseMenuBG() {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    // The background list is drawn behind the ImGui windows, and the rectangle reaches 10 pixels
    // past each screen edge.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(-10, -10), ImVec2(float(W + 10), float(H + 10)),
                                                  ImGui::GetColorU32(kVeil));
}

void PauseMenu::Draw() {
    if (!paused) return;
    const int W = engine::Screen::width(), H = engine::Screen::height();
    DrawPauseMenuBG();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(float(W), float(H)));
    // The window itself is transparent, leaving the veil as the visible backdrop.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Button, kButton);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kButtonHover);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, kThumb);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kTrack);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, kTrack);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, kTrack);
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, kThumb);
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, kButton);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, float(sliderHeight) * 0.5f);
    ImGui::Begin("##pausemenu", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (auto* gui = engine::ImGuiModule::Current(); gui && gui->fontPixelSize() > 0)
        ImGui::SetWindowFontScale(float(fontSize) / gui->fontPixelSize());
    ImGui::PushStyleColor(ImGuiCol_Text, kButtonText);
    // Options take precedence over the quit dialog. PauseGame leaves both flags alone, so pausing
    // again returns to the page that was open.
    if (mouseSettings) DrawOptions(W, H);
    else if (!quitDialog) DrawMain(W, H);
    else DrawQuit(W, H);
    ImGui::PopStyleColor();
    ImGui::End();
    ImGui::PopStyleVar(2);
    // The counts must match the pushes above: nine colours and two variables, with the text colour
    // already popped before End.
    ImGui::PopStyleColor(9);
}

void PauseMenu::DrawOptions(int W, int H) {
    const int bw = buttonWidth, bh = buttonHeight, sw = sliderWidth, sh = sliderHeight;
    if (ButtonAt("Back", littleButtonWidth / 2, 0, littleButtonWidth, littleButtonHeight)) mouseSettings = false;
    if (ButtonAt((invertYText + "##invert").c_str(), W / 2 - bw / 2, H / 2 - 2 * bh, bw, bh)) InvertY();
    // Labels sit directly on the dark veil, so they switch from the dark button text to the pale
    // colour.
    ImGui::PushStyleColor(ImGuiCol_Text, kButton);
    LabelAt(FovLabel(), W / 2 - bw / 2 - sw, H / 2 - bh, bw, bh);
    LabelAt(SensitivityLabel(), W / 2 - bw / 2 - sw, H / 2, bw, bh);
    ImGui::PopStyleColor();
    // Half a slider height is added to centre the slider in its label's row: at a height of 1080
    // the row spans 360 to 540 and the slider 405 to 495.
    SliderAt("##fov", &fovSlider, minFOV, maxFOV, W / 2, H / 2 + sh / 2 - bh, sw, sh);
    SliderAt("##sensitivity", &sensitivitySlider, minSensitivity, maxSensitivity, W / 2, sh / 2 + H / 2, sw, sh);
    if (ButtonAt("Reset to default", W / 2 - bw / 2, bh + H / 2, bw, bh)) ResetToDefault();
    // Applied on every pass of the page, moved or not.
    SetFOV();
    SetSensitivity();
}

void PauseMenu::DrawMain(int W, int) {
    const int bw = buttonWidth, bh = buttonHeight, x = W / 2 - bw / 2;
    if (ButtonAt("Resume", x, bh, bw, bh)) PauseGame();
    if (ButtonAt("Reset Level", x, 2 * bh, bw, bh)) {
        engine::Log("Reset Level");
        // The paused flag is static and survives the load, so the game is resumed first; otherwise
        // the reloaded level would start with the menu up and time stopped.
        PauseGame();
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    }
    if (ButtonAt("Options", x, 3 * bh, bw, bh)) mouseSettings = true;
    if (ButtonAt("Quit Game", x, 4 * bh, bw, bh)) quitDialog = true;
}

void PauseMenu::DrawQuit(int W, int H) {
    const int bw = buttonWidth, bh = buttonHeight, x = W / 2 - bw / 2;
    ImGui::PushStyleColor(ImGuiCol_Text, kButton);
    LabelAt("Are you sure?", x, H / 2 - bh, bw, bh);
    ImGui::PopStyleColor();
    if (ButtonAt("Yes", x, H / 2, bw, bh)) engine::Engine::Current().Quit();
    if (ButtonAt("No", x, bh + H / 2, bw, bh)) quitDialog = false;
}

}  // namespace game
