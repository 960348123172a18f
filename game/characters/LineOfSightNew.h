// The chasing enemies' sight cone: it searches every 0.2 s, and while it sees the player it steers its
// enemy towards them. The enemy switches it on inside a navigation area and off when it leaves.
#pragma once

#include "engine/scene/scene_check.h"
#include "game/characters/ChaseCone.h"

namespace game {

class EnemyNPC;

class LineOfSightNew : public ChaseCone {
public:
    engine::Ref<EnemyNPC> Npc;  // the enemy this sensor drives; found among the parents when not set

    // The enemy hit the player: searching and chasing end and the sensor switches off.
    void DeathOnPlayerHit();

    static void Describe(engine::TypeBuilder<LineOfSightNew>& t);
    // The enemy it drives: set, or one of its parents.
    static void CheckAuthoring(const LineOfSightNew& cone, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void ChaseTowards(const engine::Vec3& destination) override;
    void ChaseGivenUp() override;
};

}  // namespace game
