// An enemy's sound: a looping skull sound heard near it, and the hit sound that slows and fades while
// the enemy dies.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class EnemyAudio : public engine::Behaviour {
public:
    // The death sound over s seconds, then the loop again.
    void Death(float seconds);

    static void Describe(engine::TypeBuilder<EnemyAudio>& t);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StartLoop();
    engine::Routine DeathRoutine(float seconds);
    engine::RoutineHandle death_;
};

}  // namespace game
