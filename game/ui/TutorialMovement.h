// The movement prompt: fades in when the level starts, shows its touch or controller variant, and fades
// away three seconds after the player first moves.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
class InputPlayer;
}

namespace game {

class ControllerManager;

class TutorialMovement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _mouseContent;
    engine::Ref<engine::GameObject> _controllerContent;
    engine::Ref<engine::GameObject> _touchContent;
    engine::Ref<engine::ui::Text> _runText;   // its "[B]" becomes the gamepad's run button
    engine::Ref<engine::ui::CanvasGroup> thisCanvas;
    bool _isVisible = true;
    bool _isMouse = true;

    static constexpr int kMoveHorizontal = 11, kMoveVertical = 12;
    static constexpr double kFadeOutWait = 3;

    void FadeText(double wait, engine::ui::CanvasGroup* g, float end);

    static void Describe(engine::TypeBuilder<TutorialMovement>& t);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
