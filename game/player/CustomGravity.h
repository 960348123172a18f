// A weak, scalable gravity for loose props, in place of the engine's own.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class CustomGravity : public engine::Behaviour {
public:
    float gravityScale = 1;
    static inline float globalGravity = -1;  // shared by every instance
    engine::Ref<engine::Rigidbody> rb;

    void OnEnable() override;
    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<CustomGravity>& t) { ENGINE_FIELD(t, gravityScale); }
};

}  // namespace game
