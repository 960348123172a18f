// The body struck by a named object.
#include "game/world/MultiplyTargetCollisionForce.h"

#include "engine/core/log.h"
#include "game/world/MultiplyCollisionForce.h"

namespace game {

// Pushes its own rigid body away when one particular object, looked up by name, strikes it. Start
// launches the lookup as a routine, and until that has found the target, collisions are ignored.
void MultiplyTargetCollisionForce::Describe(engine::TypeBuilder<MultiplyTargetCollisionForce>& t) {
    ENGINE_FIELD(t, TargetName);
    ENGINE_FIELD(t, forceMultiplier);
}

void MultiplyTargetCollisionForce::Start() { StartRoutine(FindTarget()); }

engine::Routine MultiplyTargetCollisionForce::FindTarget() {
    // Waiting until the end of the frame lets objects created or named during this frame be found.
    co_await engine::WaitForEndOfFrame();
    target = engine::Find(TargetName);
    if (!target) engine::LogWarning(engine::Str("MultiplyTargetCollisionForce \"", gameObject().path(), "\": no object named \"", TargetName, "\""));
}

void MultiplyTargetCollisionForce::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* t = target.get();
    // Compares the object itself, so another object with the same name does not count.
    if (!t || collision.gameObject != t || collision.contacts.empty()) return;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 point = collision.contacts[0].point;
    body->AddForceAtPosition(-MultiplyCollisionForce::ContactDirection(transform().position(), point) * forceMultiplier, point);
}

}  // namespace game
