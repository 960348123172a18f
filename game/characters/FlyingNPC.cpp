// Varied drag for a flock member.
#include "game/characters/FlyingNPC.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

void FlyingNPC::Start() {
    rb = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rb.get()) {
        body->drag = engine::Random::Range(0.7f, 1.3f);
        body->angularDrag = engine::Random::Range(0.2f, 0.4f);
    }
}

}  // namespace game
