// The camel's following, pace and walk home.
#include "game/characters/Cammello.h"

#include "engine/core/log.h"
#include "game/characters/NavArea.h"
#include "game/characters/WalkerHelpers.h"

namespace game {

namespace {
// Runs two endless routines side by side, one matching the animator's speed to the agent's pace
// and one aiming the agent at the monster. Awake settles the agent before Start launches both.
// GoHome ends only the second, so the walk home stays animated. SetDestination sends the agent to
// a marker of the current area.
constexpr float kAnimationStep = 0.1f;
constexpr float kFollowStep = 1.0f;
}  // namespace

void Cammello::Describe(engine::TypeBuilder<Cammello>& t) {
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, animator);
    ENGINE_FIELD(t, Mostro);
    ENGINE_FIELD(t, EndDestination);
    ENGINE_FIELD(t, ItemSprite);
    ENGINE_FIELD(t, CurrentArea);
    ENGINE_METHOD(t, GoHome);
    ENGINE_METHOD(t, SetDestination);
}

void Cammello::CheckAuthoring(const Cammello& c, engine::SceneCheckReport& report) {
    walker::RequireAgent(c.agent, c, report);
    report.Require(c.Mostro, "Mostro");
    report.Require(c.EndDestination, "EndDestination");
}

void Cammello::Awake() { agent = walker::AgentOf(agent, *this); }

void Cammello::Start() {
    if (!animator) engine::LogWarning(engine::Str("Cammello \"", gameObject().path(), "\" has no animator; its pace drives nothing"));
    StartRoutine(AnimationSpeed());
    // The handle is kept so that GoHome can stop this routine alone.
    followPlayer = StartRoutine(Follow());
}

engine::Routine Cammello::AnimationSpeed() {
    while (true) {
        if (engine::NavMeshAgent* a = agent.get()) Velocity = walker::SpeedFraction(*a);
        if (engine::Animator* anim = animator.get()) {
            animationSpeed = anim->speed;
            // Half of top speed gives 0.35, full speed 0.7.
            anim->speed = engine::math::Lerp(0.0f, kMaxAnimationSpeed, Velocity);
        }
        co_await engine::WaitForSeconds(kAnimationStep);
    }
}

engine::Routine Cammello::Follow() {
    while (true) {
        // The monster moves, so its position is read afresh on each pass.
        if (engine::GameObject* m = Mostro.get()) walker::HeadFor(agent.get(), m->transform().position());
        co_await engine::WaitForSeconds(kFollowStep);
    }
}

void Cammello::GoHome() {
    // Following has to stop first, or its next pass would turn the camel back to the monster
    // within a second.
    StopRoutine(followPlayer);
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    // Nothing here sets this distance back, so it also holds for later destinations.
    a->stoppingDistance = kHomeStoppingDistance;
    if (engine::GameObject* home = EndDestination.get()) walker::HeadFor(a, home->transform().position());
    else engine::LogWarning(engine::Str("Cammello \"", gameObject().path(), "\" has no EndDestination to go home to"));
}

void Cammello::SetDestination(engine::GameObject* current) {
    NavArea* area = CurrentArea.get();
    if (!area) {
        engine::LogWarning(engine::Str("Cammello \"", gameObject().path(), "\" has no CurrentArea to pick a marker from"));
        return;
    }
    engine::GameObject* next = walker::RedrawUntilOther(area->WayPoints, current, engine::Str("Cammello \"", gameObject().path(), "\""));
    // With no other marker to go to, the camel keeps its present destination.
    if (!next) return;
    destination = next;
    walker::HeadFor(agent.get(), next->transform().position());
}

}  // namespace game
