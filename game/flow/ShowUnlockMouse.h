// Shows the pointer in its first active frame.
#pragma once

#include "engine/scene/component.h"
#include "game/flow/LockMouse.h"

namespace game {

class ShowUnlockMouse : public engine::Behaviour {
protected:
    void Start() override { SetPointerVisible(true); }
};

}  // namespace game
