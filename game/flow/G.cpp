// Static accessors.
#include "game/flow/G.h"

#include "game/flow/PlatformInitializerManager.h"
#include "game/input/ControllerManager.h"

namespace game {

// Looks up the managers at each call and keeps nothing. Callers must expect null without a
// controller manager, while the screen class falls back to 16:9 without a boot object.
game::ControllerManager* G::ControllerManager() { return ControllerManager::Instance(); }

engine::InputPlayer* G::PlayerGame() {
    auto* cm = ControllerManager::Instance();
    return cm ? cm->playerGame() : nullptr;
}

game::AspectRatio G::AspectRatio() {
    auto* boot = PlatformInitializerManager::Instance();
    return boot ? boot->AspectRatio() : game::AspectRatio::ar_16_9;
}

}  // namespace game
