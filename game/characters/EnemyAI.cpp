// The prototype state table.
#include "game/characters/EnemyAI.h"

namespace game {

// Drives an enemy through four states from two facts read anew at each physics step: whether the
// sight cone has a target, and whether that target is nearer than attackRange. Derived classes
// supply the actions.
engine::GameObject* EnemyAI::SeenTarget() const {
    const LineOfSight* cone = lineOfSight.get();
    return cone ? cone->FirstTarget() : nullptr;
}

void EnemyAI::ShowCone(const std::shared_ptr<engine::Material>& material) {
    if (LineOfSight* cone = lineOfSight.get()) cone->SetMaterial(material);
}

void EnemyAI::FixedUpdate() {
    engine::GameObject* target = SeenTarget();
    const bool close = target && glm::distance(target->transform().position(), transform().position()) < attackRange;
    // A state change uses up the step, so an idle enemy that sees a target within range goes to
    // Follow, then to Attack, and calls DoAttack only on the third step. Losing the target leads
    // to Patrol, never back to Idle.
    switch (currentState) {
        case State::Idle:
            if (target) currentState = State::Follow;
            else DoIdle();
            break;
        case State::Patrol:
            if (target) currentState = State::Follow;
            else DoPatrol();
            break;
        case State::Follow:
            if (!target) currentState = State::Patrol;
            else if (close) currentState = State::Attack;
            else DoFollow();
            break;
        case State::Attack:
            if (!target) currentState = State::Patrol;
            else if (close) DoAttack();
            else currentState = State::Follow;
            break;
    }
}

}  // namespace game
