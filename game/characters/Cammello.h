// A camel that follows the monster about (its agent sent to the monster every second, its animator's
// speed following its pace) and, once the item it carries is taken, walks home for good.
#pragma once

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class NavArea;

class Cammello : public engine::Behaviour {
public:
    static constexpr float kHomeStoppingDistance = 8;
    static constexpr float kMaxAnimationSpeed = 0.7f;

    engine::Ref<engine::NavMeshAgent> agent;     // its own when not set
    engine::Ref<engine::Animator> animator;      // optional
    engine::Ref<engine::GameObject> Mostro;      // the monster it follows
    engine::Ref<engine::GameObject> EndDestination;  // home
    engine::Ref<engine::Renderer> ItemSprite;    // the picture it carries
    engine::Ref<NavArea> CurrentArea;            // for SetDestination from scene events
    engine::Ref<engine::GameObject> destination;
    float Velocity = 0;        // pace over top speed, 0..1
    float animationSpeed = 0;  // the animator's speed before the last change
    engine::RoutineHandle followPlayer;

    // Stops following and heads home, stopping 8 units short.
    void GoHome();
    // Heads for a marker of the current area other than current.
    void SetDestination(engine::GameObject* current);

    static void Describe(engine::TypeBuilder<Cammello>& t);
    // An agent, the monster to follow and a home to go to.
    static void CheckAuthoring(const Cammello& c, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine AnimationSpeed();
    engine::Routine Follow();
};

}  // namespace game
