// The monster's zone.
#include "game/characters/CheckCane.h"

#include "engine/core/log.h"
#include "game/characters/MostroNPC.h"
#include "game/characters/WalkerHelpers.h"

namespace game {

// Ties a sight-cone object to one object's presence in the trigger: entry turns the cone on at
// once, exit starts a delayed switch-off, and both handlers share one timer handle.
void CheckCane::Describe(engine::TypeBuilder<CheckCane>& t) {
    ENGINE_FIELD(t, cane);
    ENGINE_FIELD(t, LineOfSight);
}

bool CheckCane::IsCane(const engine::Collider& other) const {
    const engine::GameObject* c = cane.get();
    return c && walker::BelongsTo(other.gameObject(), *c);
}

void CheckCane::OnTriggerEnter(engine::Collider& other) {
    if (!IsCane(other)) return;
    engine::Log("cane è entrato");
    // A return within 6 s cancels the countdown, which would otherwise switch the cone off with
    // the monster inside.
    StopRoutine(timer_);
    if (engine::GameObject* cone = LineOfSight.get()) cone->SetActive(true);
}

void CheckCane::OnTriggerExit(engine::Collider& other) {
    if (!IsCane(other)) return;
    engine::Log("cane è uscito");
    // Restarting keeps a single countdown, measured from the latest exit.
    StopRoutine(timer_);
    timer_ = StartRoutine(ConeOff());
}

engine::Routine CheckCane::ConeOff() {
    co_await engine::WaitForSeconds(kConeSeconds);
    if (engine::GameObject* cone = LineOfSight.get()) cone->SetActive(false);
    if (engine::GameObject* c = cane.get())
        if (auto* monster = c->GetComponent<MostroNPC>()) monster->ResumeDestination();
}

}  // namespace game
