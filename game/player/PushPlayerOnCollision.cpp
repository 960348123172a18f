// Pushes the touching body away.
#include "game/player/PushPlayerOnCollision.h"

#include "engine/scene/game_object.h"

namespace game {

void PushPlayerOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(DesiredTag)) return;
    if (!rb) rb = collision.rigidbody;
    if (!rb || collision.contacts.empty()) return;
    engine::Vec3 d = collision.contacts[0].point - collision.gameObject->transform().position();
    float len = glm::length(d);
    if (len <= 0) return;  // the contact at the body's own centre gives no direction
    rb->AddForce(-(d / len) * forceMultiplier, engine::ForceMode::Force);
}

}  // namespace game
