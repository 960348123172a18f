// TriggerEnableDisableInOut: while the player is inside, EnteringCollider runs and LeavingCollider does not;
// leaving swaps them.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerEnableDisableInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::Behaviour> EnteringCollider;
    RefList<engine::Behaviour> LeavingCollider;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableDisableInOut>& t);
};

}  // namespace game
