// The prototype characters' state machine: idle, patrol, follow what the sight cone sees, attack when
// close. Each physics step either changes the state or does the current state's action, never both.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/characters/LineOfSight.h"

namespace game {

class EnemyAI : public engine::Behaviour {
public:
    enum class State : int32_t { Idle = 0, Patrol = 1, Follow = 2, Attack = 3 };

    engine::Ref<LineOfSight> lineOfSight;
    State currentState = State::Idle;
    engine::Vec3 lastKnownPos{0};
    float lastKnownTime = 0;
    float attackRange = 1;

    void FixedUpdate() override;

protected:
    virtual void DoPatrol() = 0;
    virtual void DoIdle() = 0;
    virtual void DoFollow() = 0;
    virtual void DoAttack() = 0;

    // The first target the cone sees, or null (also without a cone).
    engine::GameObject* SeenTarget() const;
    // Asks the cone to show a material (the bare cone has none to show).
    void ShowCone(const std::shared_ptr<engine::Material>& material);

    template <class T>
    static void DescribeEnemy(engine::TypeBuilder<T>& t) {
        ENGINE_FIELD(t, lineOfSight);
        ENGINE_FIELD(t, currentState);
        ENGINE_FIELD(t, lastKnownPos);
        ENGINE_FIELD(t, lastKnownTime);
        ENGINE_FIELD(t, attackRange);
    }
};

}  // namespace game
