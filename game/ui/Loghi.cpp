// Logo sequence.
#include "game/ui/Loghi.h"

#include "engine/tween/shortcuts.h"
#include "game/flow/GameManager.h"

namespace game {

// Chains two fades, the second started by the first's completion, and loads home after about 6 s.
// Without a canvas group it goes home at once.
void Loghi::Start() {
    if (!group) group = GetComponent<engine::ui::CanvasGroup>();
    engine::ui::CanvasGroup* g = group.get();
    if (!g) {
        if (auto* gm = GameManager::Instance()) gm->LoadHome();
        return;
    }
    // The group may be gone when the fade completes, so it is looked up again.
    engine::Ref<engine::ui::CanvasGroup> ref = g;
    engine::tween::Fade(*g, 1.0f, 2.0f).OnComplete([ref] {
        if (auto* g2 = ref.get())
            engine::tween::Fade(*g2, 0.0f, 2.0f).SetDelay(2.0f).OnComplete([] {
                if (auto* gm = GameManager::Instance()) gm->LoadHome();
            });
    });
}

}  // namespace game
