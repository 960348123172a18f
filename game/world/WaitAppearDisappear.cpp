// WaitAppearDisappear: the wait.
#include "game/world/WaitAppearDisappear.h"

namespace game {

// Stops the component's running routines before starting a new wait, so enabling it again restarts
// the countdown and the lists are switched once, Seconds after the latest enable.
void WaitAppearDisappear::OnEnable() {
    StopAllRoutines();
    StartRoutine(WaitThen(), "WaitThen");
}

engine::Routine WaitAppearDisappear::WaitThen() {
    co_await engine::WaitForSeconds(Seconds);
    AppearAndHide(toappear, tohide, DestroyHideObjects);
}

void WaitAppearDisappear::Describe(engine::TypeBuilder<WaitAppearDisappear>& t) {
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, DestroyHideObjects);
}

}  // namespace game
