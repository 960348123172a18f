// The run prompt.
#include "game/ui/TutorialRun.h"

#include "engine/input/input_player.h"
#include "engine/scene/game_object.h"
#include "game/input/ControllerManager.h"
#include "game/ui/TutorialFade.h"

namespace game {

// Shows the run prompt after a wait and dismisses it on the first run press. The fade-in acts on
// run, while the fade-out acts on the canvas group of this object.
void TutorialRun::Start() { FadeText(kFadeInWait, run.get(), 1); }

void TutorialRun::FadeText(double wait, engine::ui::CanvasGroup* g, float end) {
    if (!g) return;
    // The start is the prompt's own group's alpha, whichever group fades.
    const float start = run ? run->alpha : g->alpha;
    engine::Ref<engine::ui::CanvasGroup> target = g;
    StartRoutine(TutorialFade(wait, g, start, end, [this, target] {
        if (const auto* group = target.get(); group && group->alpha == 0) gameObject().SetActive(false);
    }));
}

void TutorialRun::Update() {
    ControllerManager* cm = ControllerManager::Instance();
    engine::InputPlayer* player = cm ? cm->playerGame() : nullptr;
    // Presses count only while the game's input player is active, so the prompt stays up until
    // then.
    if (!player || !player->isActive()) return;
    if (!player->GetButtonDown(kRunAction)) return;
    // Run is still false on the first press only, so later presses start no further fade.
    if (!Run) FadeText(kFadeOutWait, GetComponent<engine::ui::CanvasGroup>(), 0);
    Run = true;
}

}  // namespace game
