// WaitEnableDisable: the wait.
#include "game/world/WaitEnableDisable.h"

namespace game {

// Starts a wait on each enable without stopping earlier ones; afterwards it enables toappear, then
// disables tohide, so a component on both ends disabled, and plays animations last.
void WaitEnableDisable::OnEnable() { StartRoutine(WaitThen(), "WaitThen"); }

engine::Routine WaitEnableDisable::WaitThen() {
    co_await engine::WaitForSeconds(Seconds);
    SetEnabledAll(toappear, true);
    SetEnabledAll(tohide, false);
    PlayAll(animate);
}

void WaitEnableDisable::Describe(engine::TypeBuilder<WaitEnableDisable>& t) {
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, animate);
}

}  // namespace game
