// The enemy's sight cone.
#include "game/characters/LineOfSightNew.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/characters/EnemyNPC.h"

namespace game {

// Connects the inherited chase cone to an EnemyNPC, which is steered while the chase lasts and
// given its first destination again afterwards. A hit on the player ends the chase and deactivates
// the sensor's object.
void LineOfSightNew::Describe(engine::TypeBuilder<LineOfSightNew>& t) {
    DescribeChase(t);
    ENGINE_FIELD(t, Npc);
    ENGINE_METHOD(t, DeathOnPlayerHit);
}

void LineOfSightNew::CheckAuthoring(const LineOfSightNew& cone, engine::SceneCheckReport& report) {
    // Accepts the same two sources as Awake, so an unset Npc is no problem when a parent has the
    // component.
    if (!cone.Npc && !cone.GetComponentInParent<EnemyNPC>()) report.Problem("Npc", "a required reference is missing (no enemy among the parents either)");
}

void LineOfSightNew::Awake() {
    if (!Npc) Npc = GetComponentInParent<EnemyNPC>();
    if (!Npc) engine::LogWarning(engine::Str("LineOfSightNew \"", gameObject().path(), "\" has no enemy to drive"));
}

void LineOfSightNew::ChaseTowards(const engine::Vec3& destination) {
    if (EnemyNPC* npc = Npc.get()) npc->FollowPlayer(destination);
}

void LineOfSightNew::ChaseGivenUp() {
    if (EnemyNPC* npc = Npc.get()) npc->SetFirstDestination();
}

void LineOfSightNew::DeathOnPlayerHit() {
    ResetChase();
    // Erasing the first element of an empty vector is undefined, hence the check.
    if (!visibleTargets.empty()) visibleTargets.erase(visibleTargets.begin());
    gameObject().SetActive(false);
}

}  // namespace game
