// The bare sensor's search.
#include "game/characters/LineOfSight.h"

namespace game {

namespace {
constexpr float kSearchDelay = 0.2f;
}

// Repeats the inherited target search every 0.2 s; enabling again stops the old loop first, so two
// never run together.
void LineOfSight::OnEnable() {
    StopAllRoutines();
    StartRoutine(Search());
}

engine::Routine LineOfSight::Search() {
    while (true) {
        co_await engine::WaitForSeconds(kSearchDelay);
        FindVisibleTargets(Use2DPhysics);
    }
}

}  // namespace game
