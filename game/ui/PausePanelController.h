// The persistent panel that is both the main menu's options page (menu mode) and the pause screen inside
// levels (game mode): option controls, continue, and back to the main menu behind a confirmation.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class PausePanelController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::CanvasGroup> _optionContainer;  // the option controls
    engine::Ref<engine::ui::CanvasGroup> _goToMainMenu;     // the return-home confirmation (yes / no)
    engine::Ref<engine::GameObject> _pauseButtons;          // continue and main menu, game mode only
    engine::Ref<engine::GameObject> _instructions;          // menu mode only
    engine::Ref<engine::GameObject> _controls;              // switched off when the panel is created
    engine::Ref<engine::ui::Selectable> _contiueButton;
    engine::Ref<engine::ui::Selectable> _mainMenuButton;
    engine::Ref<engine::ui::Selectable> _noButton;
    engine::Ref<engine::GameObject> _mouseSensitivityText;  // holds the sensitivity slider's label
    engine::Ref<engine::GameObject> _mouseSensitivitySlider;
    engine::Ref<engine::ui::Selectable> musicSlider;        // the first option control
    // Taken from the panel's own object when it is created.
    engine::Ref<engine::ui::Image> _blackBackground;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<engine::ui::Text>> _texts;      // every text below, inactive ones included

    static constexpr float kContentScale = 1.3f;

    void Show();
    void Hide();
    void Resume();
    void OpenReturnHomePanel();
    void CloseReturnHomePanel();
    void LoadHome();
    void SetInGameMode();
    void Reset();
    void SetColor(const engine::Color& c);
    // The back control: in game mode closes the confirmation when open, otherwise resumes; ignored in
    // menu mode.
    void OnBack();

    bool isGameMode() const { return _isGameMode; }
    bool isReturnToHomePanelOpen() const { return _isReturnToHomePanelOpen; }
    bool isShown() const { return shown_; }

    static void Describe(engine::TypeBuilder<PausePanelController>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    static void Select(engine::ui::Selectable* s);
    bool _isGameMode = false;
    bool _isReturnToHomePanelOpen = false;
    bool shown_ = false;
};

}  // namespace game
