// The run prompt: fades in a second after the level starts and away three seconds after the player
// first presses run.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace game {

class TutorialRun : public engine::Behaviour {
public:
    bool Run = false;                           // the prompt has been dismissed
    engine::Ref<engine::ui::CanvasGroup> run;   // the prompt's group

    static constexpr int kRunAction = 15;
    static constexpr double kFadeInWait = 1, kFadeOutWait = 3;

    void FadeText(double wait, engine::ui::CanvasGroup* g, float end);

    static void Describe(engine::TypeBuilder<TutorialRun>& t) { ENGINE_FIELD(t, run); }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
