// The one way every interface group is shown or hidden.
#pragma once

#include "engine/ui/canvas_group.h"

namespace game {
struct CanvasGroupExt {
    // Sets the group's alpha (or 1 / 0 by enabled when alpha is -1), and its interactable and
    // blocks-pointer flags to enabled.
    static void SetCanvas(engine::ui::CanvasGroup* group, bool enabled, float alpha = -1) {
        if (!group) return;
        group->SetAlpha(alpha == -1 ? (enabled ? 1.0f : 0.0f) : alpha);
        group->interactable = enabled;
        group->blocksRaycasts = enabled;
    }
};
}  // namespace game
