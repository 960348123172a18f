// Leaving an area through its exit.
#include "game/characters/ExitWaypoint.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/characters/EnemyNPC.h"
#include "game/characters/GameMode.h"

namespace game {

// Hands an enemy back from its area to the grid, using the enemy's EnteredNavArea flag to tell the
// two directions apart. A contact with the flag clear only sets it; a contact with the flag set
// turns the enemy and ends the area mode. Awake must have built Rotations before that.
void ExitWaypoint::Describe(engine::TypeBuilder<ExitWaypoint>& t) {
    ENGINE_FIELD(t, Up);
    ENGINE_FIELD(t, Right);
    ENGINE_FIELD(t, Down);
    ENGINE_FIELD(t, Left);
}

void ExitWaypoint::CheckAuthoring(const ExitWaypoint& w, engine::SceneCheckReport& report) {
    if (!(w.Up || w.Right || w.Down || w.Left)) report.Problem("", "an exit with no open direction");
}

void ExitWaypoint::Awake() { Rotations = heading::FromOpenDirections(Up, Right, Down, Left); }

void ExitWaypoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("NPC")) return;
    EnemyNPC* enemy = other.gameObject().GetComponentInParent<EnemyNPC>();
    if (!enemy) return;
    if (!enemy->EnteredNavArea) {
        // Passing the exit on the way in.
        enemy->EnteredNavArea = true;
        return;
    }
    enemy->EnteredNavArea = false;
    if (Rotations.empty()) {
        engine::LogWarning(engine::Str("ExitWaypoint \"", gameObject().path(), "\" has no open direction"));
    } else {
        enemy->TurnTo(Rotations[0]);
        // The next junction works out the way back from CurrentRotation, so it has to change
        // together with the transform.
        enemy->CurrentRotation = Rotations[0];
    }
    enemy->ExitNavArea();
}

}  // namespace game
