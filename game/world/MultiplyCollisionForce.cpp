// The pushed prop.
#include "game/world/MultiplyCollisionForce.h"

#include "engine/scene/game_object.h"

namespace game {

// Adds an extra push and spin to a rigid body when an object with the chosen tag hits it. Awake
// settles which body is pushed, and OnCollisionEnter derives the direction from the first contact
// point through ContactDirection.
void MultiplyCollisionForce::Describe(engine::TypeBuilder<MultiplyCollisionForce>& t) {
    ENGINE_FIELD(t, DesiredTag);
    ENGINE_FIELD(t, forceMultiplier);
    ENGINE_FIELD(t, torqueMultiplier);
    ENGINE_FIELD(t, rb);
}

void MultiplyCollisionForce::CheckAuthoring(const MultiplyCollisionForce& m, engine::SceneCheckReport& report) {
    if (!m.rb && !m.GetComponent<engine::Rigidbody>())
        report.Problem("rb", "a required reference is missing (no rigid body on its object either)");
}

engine::Vec3 MultiplyCollisionForce::ContactDirection(const engine::Vec3& centre, const engine::Vec3& contact) {
    const engine::Vec3 d = contact - centre;
    const float len = glm::length(d);
    // Dividing by a length near zero would give unusable numbers, so coinciding points yield a
    // zero vector and therefore no push.
    return len > 1e-6f ? d / len : engine::Vec3(0);
}

void MultiplyCollisionForce::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void MultiplyCollisionForce::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = rb.get();
    if (!body || !collision.gameObject || !collision.gameObject->CompareTag(DesiredTag) || collision.contacts.empty()) return;
    const engine::Vec3 point = collision.contacts[0].point;
    const engine::Vec3 dir = ContactDirection(transform().position(), point);
    // The minus sign points away from the contact: a hit at +x with multiplier 10 pushes with 10
    // towards -x.
    body->AddForceAtPosition(-dir * forceMultiplier, point);
    body->AddRelativeTorque(-dir * torqueMultiplier, engine::ForceMode::Impulse);
}

}  // namespace game
