// Animator speed.
#include "game/world/AnimatorSpeed.h"

#include "engine/anim/animator.h"
#include "game/world/TimedBlend.h"

namespace game {

// Copies playbackSpeed to the animator once, at start; later changes to the field do not reach it.
void AnimatorSpeed::Start() {
    if (auto* a = GetComponent<engine::Animator>()) a->speed = playbackSpeed;
    else LogMissingTarget(*this, "AnimatorSpeed", "animator");
}

}  // namespace game
