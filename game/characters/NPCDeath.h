// On the player: an enemy's touch hurts (the enemy dies and takes an item or the life). With PlayerHit
// cleared it is a hazard that kills enemies without touching the player.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class NPCDeath : public engine::Behaviour {
public:
    bool PlayerHit = true;

    static void Describe(engine::TypeBuilder<NPCDeath>& t) { ENGINE_FIELD(t, PlayerHit); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
