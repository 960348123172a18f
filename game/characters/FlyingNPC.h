// A flock member with a body: its drag and angular drag are varied a little, so the flock does not
// move as one.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class FlyingNPC : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;

protected:
    void Start() override;
};

}  // namespace game
