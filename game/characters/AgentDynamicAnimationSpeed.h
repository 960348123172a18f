// Ties a walker's animation to its pace: every 0.1 s the animator's speed and the flipbook's frame rate
// follow the agent's speed over its top speed, between MinValue and MaxValue.
#pragma once

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class AnimateSpriteUV;

class AgentDynamicAnimationSpeed : public engine::Behaviour {
public:
    static constexpr float kStep = 0.1f;

    engine::Ref<engine::NavMeshAgent> agent;     // its own when not set
    engine::Ref<engine::Animator> animator;      // optional
    engine::Ref<AnimateSpriteUV> texAnimation;   // optional flipbook
    float MinValue = 0;
    float MaxValue = 1;
    float Velocity = 0;        // pace over top speed, 0..1
    float UpdateLerp = 0;      // the blend of MinValue and MaxValue by Velocity
    float animationSpeed = 0;  // what the flipbook was given (rounded to 2 decimals)

    static void Describe(engine::TypeBuilder<AgentDynamicAnimationSpeed>& t);
    static void CheckAuthoring(const AgentDynamicAnimationSpeed& a, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Pace();
};

}  // namespace game
