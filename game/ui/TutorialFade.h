// The two-second eased fade of a tutorial prompt's group, shared by the movement and run prompts.
#pragma once

#include <functional>

#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"

namespace game {

// Waits `wait` seconds of game time, then eases g's alpha from `start` to `end` over two seconds
// (u² (3 − 2u)), ending exactly on `end`. done runs once the end is reached.
engine::Routine TutorialFade(double wait, engine::Ref<engine::ui::CanvasGroup> g, float start, float end,
                             std::function<void()> done);

inline constexpr float kTutorialFadeSeconds = 2;

}  // namespace game
