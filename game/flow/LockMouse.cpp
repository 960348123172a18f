// The pointer through the controller manager.
#include "game/flow/LockMouse.h"

#include "engine/core/log.h"
#include "game/input/ControllerManager.h"

namespace game {

// Passes pointer visibility to the controller manager, when LockMouse starts or when a scene event
// calls one of its methods. Without a manager the request is dropped, not retried.
void SetPointerVisible(bool visible) {
    if (ControllerManager* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(visible);
    else engine::LogWarning("No controller manager: the pointer is left as it is");
}

void LockMouse::LockCursor() { SetPointerVisible(false); }
void LockMouse::UnlockCursor() { SetPointerVisible(true); }

}  // namespace game
