// Custom gravity.
#include "game/player/CustomGravity.h"

#include "engine/scene/game_object.h"

namespace game {

// Turns off the body's built-in gravity, then applies its own vertical acceleration each physics
// step, independent of mass.
void CustomGravity::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
    if (rb) rb->AddForce(engine::Vec3(0, 1, 0) * (globalGravity * gravityScale), engine::ForceMode::Acceleration);
}

}  // namespace game
