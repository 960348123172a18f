// The tutorial prompts' fade.
#include "game/ui/TutorialFade.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace game {

// Drives the alpha frame by frame, looking the group up again after each wait; if it is gone the
// fade stops without calling done.
engine::Routine TutorialFade(double wait, engine::Ref<engine::ui::CanvasGroup> g, float start, float end,
                             std::function<void()> done) {
    co_await engine::WaitForSeconds(wait);
    float t = 0;
    while (true) {
        engine::ui::CanvasGroup* group = g.get();
        if (!group) co_return;
        if (t >= kTutorialFadeSeconds) {
            group->SetAlpha(end);
            if (done) done();
            co_return;
        }
        const float u = t / kTutorialFadeSeconds;
        // Half a second in, u is 0.25 and the weight 0.156, so a fade from 0 to 1 shows alpha
        // 0.156.
        group->SetAlpha(engine::math::Lerp(start, end, u * u * (3 - 2 * u)));
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace game
