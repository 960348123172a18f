// The pause panel's two modes, its confirmation and the back control.
#include "game/ui/PausePanelController.h"

#include "engine/core/log.h"
#include "engine/input/input_player.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "game/flow/GameManager.h"
#include "game/input/ControllerManager.h"
#include "game/ui/CanvasGroupExt.h"

namespace game {

namespace {
// Switches one panel between a menu mode and a game mode and handles its return-home confirmation.
// SetInGameMode and Reset choose the mode and leave the panel hidden, and Show then brings it up
// with the option controls in front. Opening or closing the confirmation swaps two canvas groups
// and moves the selection along. The back control depends on the mode and confirmation flags, and
// resuming or going home is passed on to the game manager.
constexpr int kCancelAction = 3;   // the interface player's cancel (Escape, Backspace, East)
constexpr const char* kSensitivityLabel = "Control sensitivity";

// Multiplies the existing scale, so an authored 0.5 becomes 0.65 at a factor of 1.3. A repeated
// call would compound, which is why it belongs in Awake.
void ScaleBy(engine::ui::CanvasGroup* g, float s) {
    if (!g) return;
    engine::Transform& t = g->transform();
    t.SetLocalScale(t.localScale() * s);
}
}  // namespace

void PausePanelController::Describe(engine::TypeBuilder<PausePanelController>& t) {
    ENGINE_FIELD(t, _optionContainer);
    ENGINE_FIELD(t, _goToMainMenu);
    ENGINE_FIELD(t, _pauseButtons);
    ENGINE_FIELD(t, _instructions);
    ENGINE_FIELD(t, _controls);
    ENGINE_FIELD(t, _contiueButton);
    ENGINE_FIELD(t, _mainMenuButton);
    ENGINE_FIELD(t, _noButton);
    ENGINE_FIELD(t, _mouseSensitivityText);
    ENGINE_FIELD(t, _mouseSensitivitySlider);
    ENGINE_FIELD(t, musicSlider);
    ENGINE_METHOD(t, Show);
    ENGINE_METHOD(t, Hide);
    ENGINE_METHOD(t, Resume);
    ENGINE_METHOD(t, OpenReturnHomePanel);
    ENGINE_METHOD(t, CloseReturnHomePanel);
    ENGINE_METHOD(t, LoadHome);
    ENGINE_METHOD(t, OnBack);
}

void PausePanelController::Awake() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    std::vector<engine::ui::Text*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    // The texts are gathered once here, so SetColor does not reach texts added under the panel
    // later.
    _texts.clear();
    for (engine::ui::Text* t : texts) _texts.emplace_back(t);
    _blackBackground = GetComponent<engine::ui::Image>();
    if (auto* c = _controls.get()) c->SetActive(false);
    if (auto* label = _mouseSensitivityText.get()) {
        if (auto* text = label->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(kSensitivityLabel);
    }
    ScaleBy(_optionContainer.get(), kContentScale);
    ScaleBy(_goToMainMenu.get(), kContentScale);
    // The starting state follows the authored alpha, so a panel saved as visible counts as shown
    // without a call to Show.
    shown_ = _canvasGroup && _canvasGroup->alpha > 0;
}

void PausePanelController::Update() {
    // The interface's cancel is the back control while the panel is up. When the game's pause action
    // goes down in the same frame (Escape is both), the game manager hands it here itself.
    if (!shown_ || !_isGameMode) return;
    ControllerManager* cm = ControllerManager::Instance();
    engine::InputPlayer* ui = cm ? cm->playerUI() : nullptr;
    engine::InputPlayer* game = cm ? cm->playerGame() : nullptr;
    if (!ui || !ui->GetButtonDown(kCancelAction)) return;
    // Handling the press here as well would act on it twice. With no game player there is no such
    // overlap, and cancel goes straight to OnBack.
    if (game && game->GetButtonDown(GameManager::kPauseAction)) return;
    OnBack();
}

// A null control leaves the current selection as it is.
void PausePanelController::Select(engine::ui::Selectable* s) {
    if (!s) return;
    if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(&s->gameObject());
}

void PausePanelController::Show() {
    shown_ = true;
    // Hide does not clear this flag, so it is cleared here together with the canvas swap below,
    // and the panel reopens on its options.
    _isReturnToHomePanelOpen = false;
    CanvasGroupExt::SetCanvas(_canvasGroup.get(), true);
    CanvasGroupExt::SetCanvas(_optionContainer.get(), true);
    CanvasGroupExt::SetCanvas(_goToMainMenu.get(), false);
    Select(_contiueButton.get());
}

void PausePanelController::Hide() {
    shown_ = false;
    CanvasGroupExt::SetCanvas(_canvasGroup.get(), false);
}

void PausePanelController::Resume() {
    // The panel does not hide itself here; it just asks the game manager to end the pause.
    if (auto* gm = GameManager::Instance()) gm->UnPause();
}

void PausePanelController::OpenReturnHomePanel() {
    _isReturnToHomePanelOpen = true;
    CanvasGroupExt::SetCanvas(_optionContainer.get(), false);
    CanvasGroupExt::SetCanvas(_goToMainMenu.get(), true);
    // The selection starts on the "no" button, so a repeated confirm press does not leave the
    // level.
    Select(_noButton.get());
}

void PausePanelController::CloseReturnHomePanel() {
    _isReturnToHomePanelOpen = false;
    CanvasGroupExt::SetCanvas(_optionContainer.get(), true);
    CanvasGroupExt::SetCanvas(_goToMainMenu.get(), false);
    // The selection returns to the main menu button, because the "no" button is now in the hidden
    // group.
    Select(_mainMenuButton.get());
}

void PausePanelController::LoadHome() {
    if (auto* gm = GameManager::Instance()) gm->LoadHome();
}

void PausePanelController::SetInGameMode() {
    _isGameMode = true;
    // Moving up from the first option control now reaches the continue button, which is switched
    // on below for this mode.
    if (auto* music = musicSlider.get()) music->navigation.selectOnUp = _contiueButton;
    if (auto* i = _instructions.get()) i->SetActive(false);
    if (auto* b = _pauseButtons.get()) b->SetActive(true);
    // Hiding acts on the panel's own group. The option group is turned on separately so that it is
    // ready when the panel is shown.
    Hide();
    CanvasGroupExt::SetCanvas(_optionContainer.get(), true);
    if (auto* bg = _blackBackground.get()) bg->SetEnabled(true);
    SetColor(engine::Color::White());
}

void PausePanelController::Reset() {
    // With the mode flag off, OnBack and the cancel polling in Update do nothing.
    _isGameMode = false;
    _isReturnToHomePanelOpen = false;
    if (auto* i = _instructions.get()) i->SetActive(true);
    if (auto* b = _pauseButtons.get()) b->SetActive(false);
    Hide();
    CanvasGroupExt::SetCanvas(_optionContainer.get(), true);
    CanvasGroupExt::SetCanvas(_goToMainMenu.get(), false);
    if (auto* bg = _blackBackground.get()) bg->SetEnabled(false);
}

void PausePanelController::SetColor(const engine::Color& c) {
    // References whose text no longer exists are skipped.
    for (auto& t : _texts)
        if (auto* text = t.get()) text->SetColor(c);
}

void PausePanelController::OnBack() {
    if (!_isGameMode) return;
    if (_isReturnToHomePanelOpen) CloseReturnHomePanel();
    else Resume();
}

}  // namespace game
