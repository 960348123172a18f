// TriggerEnableDisable: on the player's entry, enables the components in toappear, then disables those in
// tohide.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerEnableDisable : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::Behaviour> toappear;
    RefList<engine::Behaviour> tohide;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableDisable>& t);
};

}  // namespace game
