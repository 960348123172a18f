// A prop that shoves the first body with the wanted tag away from it whenever that body touches it.
#pragma once

#include <string>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class PushPlayerOnCollision : public engine::Behaviour {
public:
    std::string DesiredTag = "Player";
    float forceMultiplier = 75;
    engine::Ref<engine::Rigidbody> rb;

    void OnCollisionEnter(const engine::Collision& collision) override;
    static void Describe(engine::TypeBuilder<PushPlayerOnCollision>& t) {
        ENGINE_FIELD(t, DesiredTag);
        ENGINE_FIELD(t, forceMultiplier);
    }
};

}  // namespace game
