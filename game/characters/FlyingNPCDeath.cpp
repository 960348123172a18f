// Stunning a flock member.
#include "game/characters/FlyingNPCDeath.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/items/InventoryManager.h"

namespace game {

namespace {
// Disables the FlockChild of an NPC that touches this trigger, and a coroutine enables it again
// 3.6 s later and sets it wandering. Touches are ignored while the inventory reports Dying or
// Damage.
constexpr float kStunSeconds = 3.6f;
}

void FlyingNPCDeath::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("NPC")) return;
    if (InventoryManager* inventory = InventoryManager::Instance())
        if (inventory->Dying || inventory->Damage) return;
    engine::FlockChild* bird = other.gameObject().GetComponentInParent<engine::FlockChild>();
    if (!bird) return;
    engine::Log("Flying NPC death()");
    bird->SetEnabled(false);
    StartRoutine(Stun(bird));
}

engine::Routine FlyingNPCDeath::Stun(engine::Ref<engine::FlockChild> bird) {
    co_await engine::WaitForSeconds(kStunSeconds);
    // The bird may have been destroyed during the wait, so the reference is resolved again.
    if (engine::FlockChild* b = bird.get()) {
        b->SetEnabled(true);
        b->Wander();
    }
}

}  // namespace game
