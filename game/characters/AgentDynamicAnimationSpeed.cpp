// Animation speed from the agent's pace.
#include "game/characters/AgentDynamicAnimationSpeed.h"

#include "engine/core/log.h"
#include "game/characters/WalkerHelpers.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/world/Util.h"

namespace game {

// Turns an agent's pace into playback speed. Awake settles which agent to read, then Start
// launches one endless routine that blends the two limits by the agent's speed fraction and passes
// the result to whichever targets are set. Both targets share that one blend, but only the
// flipbook gets it rounded.
void AgentDynamicAnimationSpeed::Describe(engine::TypeBuilder<AgentDynamicAnimationSpeed>& t) {
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, animator);
    ENGINE_FIELD(t, texAnimation);
    ENGINE_FIELD(t, MinValue);
    ENGINE_FIELD(t, MaxValue);
}

void AgentDynamicAnimationSpeed::CheckAuthoring(const AgentDynamicAnimationSpeed& a, engine::SceneCheckReport& report) {
    walker::RequireAgent(a.agent, a, report);
}

void AgentDynamicAnimationSpeed::Awake() { agent = walker::AgentOf(agent, *this); }

void AgentDynamicAnimationSpeed::Start() {
    if (!animator && !texAnimation)
        engine::LogWarning(engine::Str("AgentDynamicAnimationSpeed \"", gameObject().path(), "\" has neither animator nor texAnimation to drive"));
    StartRoutine(Pace());
}

engine::Routine AgentDynamicAnimationSpeed::Pace() {
    while (true) {
        // Without an agent Velocity keeps its last value, 0 at first, so the targets hold that
        // pace.
        if (engine::NavMeshAgent* a = agent.get()) Velocity = walker::SpeedFraction(*a);
        // With limits 0.5 and 1.5, a pace of 0.25 gives 0.75.
        UpdateLerp = engine::math::Lerp(MinValue, MaxValue, Velocity);
        if (engine::Animator* anim = animator.get()) anim->speed = UpdateLerp;
        if (AnimateSpriteUV* tex = texAnimation.get()) {
            animationSpeed = float(Util::Round(UpdateLerp, 2));
            tex->framesPerSecond = animationSpeed;
        }
        co_await engine::WaitForSeconds(kStep);
    }
}

}  // namespace game
