// ConstantForce: pushes and turns the rigid body on its object by fixed amounts every physics step.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class ConstantForce : public engine::Behaviour {
public:
    engine::Vec3 force{0, 0, 0};          // world space
    engine::Vec3 relativeForce{0, 0, 0};  // the body's own axes
    engine::Vec3 torque{0, 0, 0};
    engine::Vec3 relativeTorque{0, 0, 0};

    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<ConstantForce>& t);
};

}  // namespace game
