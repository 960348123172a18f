// PlayerGoalBlend: the starting distance and the ratio.
#include "game/world/PlayerGoalBlend.h"

#include "engine/core/log.h"

namespace game {

// Turns the player's distance to a goal into a ratio for derived blends. Start must run first,
// because it finds the player and records the distance that MeasureRatio divides by.
void PlayerGoalBlend::Start() {
    player = engine::FindWithTag("Player");
    engine::GameObject* goal = EndPlayerTarget.get();
    engine::GameObject* p = player.get();
    if (!goal || !p) {
        engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": ", goal ? "no player" : "no EndPlayerTarget"));
        return;
    }
    InitialDistance = glm::distance(goal->transform().position(), p->transform().position());
    // The negated test also catches a NaN distance, which a plain comparison with 0 would let
    // through.
    if (!(InitialDistance > 0))
        engine::LogWarning(engine::Str(type().name, " on \"", gameObject().path(), "\": the player starts at the goal"));
}

bool PlayerGoalBlend::MeasureRatio(float& ratio) {
    engine::GameObject* goal = EndPlayerTarget.get();
    engine::GameObject* p = player.get();
    if (!goal || !p) return false;
    // The cap keeps the ratio at 1 when the player backs away: started at 10 and now at 15, it
    // gives 10 / 10. If Start left InitialDistance at 0, the ratio is 0.
    CurrentDistance = std::min(glm::distance(goal->transform().position(), p->transform().position()), InitialDistance);
    ratio = InitialDistance > 0 ? CurrentDistance / InitialDistance : 0.0f;
    return true;
}

void PlayerGoalBlend::CheckAuthoring(const PlayerGoalBlend& c, engine::SceneCheckReport& report) {
    report.Require(c.EndPlayerTarget, "EndPlayerTarget");
}

void PlayerGoalBlend::Describe(engine::TypeBuilder<PlayerGoalBlend>& t) {
    ENGINE_FIELD(t, EndPlayerTarget);
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, InitialDistance);
    ENGINE_FIELD(t, CurrentDistance);
    ENGINE_FIELD(t, UpdateLerp);
}

}  // namespace game
