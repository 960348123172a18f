// An item that walks the enemies' corridor grid by itself: straight ahead, turning at junctions at
// random but never back, and turning round at the edge volume of its maze so it never leaves it.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class Waypoint;

class MovingItemNPC : public engine::Behaviour {
public:
    float speed = 5;  // units per second
    float CurrentRotation = 0;
    float LastRotation = 0;
    float InverseRotation = 0;

    static void Describe(engine::TypeBuilder<MovingItemNPC>& t) { ENGINE_FIELD(t, speed); }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void AtJunction(Waypoint& junction);
    void TurnTo(float heading);
};

}  // namespace game
