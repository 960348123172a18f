// The chasing enemies' sight cone: it searches every 0.2 s, and while it sees the player it steers its
// enemy towards them. The enemy switches it on inside a navigation area and off when it leaves.
#pragma once

#include "game/characters/ChaseCone.h"

namespace game {

class EnemyNPC;

class LineOfSightNew : public ChaseCone {
public:
    engine::Ref<EnemyNPC> Npc;  // the enemy this sensor drives; found among the parents when not set

    // The enemy hit the player: searching and chasing end and the sensor switches off.
    void DeathOnPlayerHit();

    static void Describe(engine::TypeBuilder<LineOfSightNew>& t);

protected:
    void Awake() override;
    void ChaseTowards(const engine::Vec3& destination) override;
    void ChaseGivenUp() override;
};

}  // namespace game
