// Freed on the first bump.
#include "game/world/SwitchKinematicOnCollision.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace game {

// Clears the kinematic flag on the first collision with an object carrying DesiredTag, then
// destroys this component, so later bumps change nothing. The body is optional at run time, though
// the scene check reports its absence.
void SwitchKinematicOnCollision::CheckAuthoring(const SwitchKinematicOnCollision& s, engine::SceneCheckReport& report) {
    if (!s.GetComponent<engine::Rigidbody>()) report.Problem("", "no rigid body on its object");
}

void SwitchKinematicOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(DesiredTag)) return;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    engine::Destroy(this);
}

}  // namespace game
