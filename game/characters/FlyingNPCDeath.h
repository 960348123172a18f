// On the player: a flock member that touches them is stunned (its flying stops) for 3.6 s, then
// wanders on.
#pragma once

#include "engine/flock/flock_child.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class FlyingNPCDeath : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Stun(engine::Ref<engine::FlockChild> bird);
};

}  // namespace game
