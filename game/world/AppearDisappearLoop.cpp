// AppearDisappearLoop: the start.
#include "game/world/AppearDisappearLoop.h"

namespace game {

// Start launches the loops for the appearing containers first, then for the hiding ones;
// re-enabling does not repeat it.
void AppearDisappearLoop::Start() {
    LoopAll(ContainersToAppear, true);
    LoopAll(ContainersToHide, false);
}

void AppearDisappearLoop::Describe(engine::TypeBuilder<AppearDisappearLoop>& t) {
    ENGINE_FIELD(t, ContainersToAppear);
    ENGINE_FIELD(t, ContainersToHide);
}

}  // namespace game
