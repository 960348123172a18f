// ConstantForce: the forces of one physics step.
#include "game/world/ConstantForce.h"


#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
namespace game {

// Applies four separate pushes per physics step, two through the body's plain calls and two
// through its relative ones. The body is looked up every step, and without one nothing happens.
void ConstantForce::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddForce(force);
    body->AddRelativeForce(relativeForce);
    body->AddTorque(torque);
    body->AddRelativeTorque(relativeTorque);
}

void ConstantForce::Describe(engine::TypeBuilder<ConstantForce>& t) {
    ENGINE_FIELD(t, force);
    ENGINE_FIELD(t, relativeForce);
    ENGINE_FIELD(t, torque);
    ENGINE_FIELD(t, relativeTorque);
}

}  // namespace game
