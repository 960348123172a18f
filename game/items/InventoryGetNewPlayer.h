// On a player object that takes the first one's place during a level: the inventory finds it.
#pragma once

#include "engine/scene/component.h"

namespace game {

class InventoryGetNewPlayer : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
