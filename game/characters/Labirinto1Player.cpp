// The danger indicator.
#include "game/characters/Labirinto1Player.h"

namespace game {

// Scales an interface element by how near an NPC is. Entering the trigger stores the starting
// distance and starts a coroutine that updates the scale once a frame until the NPC leaves or is
// destroyed.
void Labirinto1Player::SetScale(float s) {
    if (engine::GameObject* ui = TargetUI.get()) ui->transform().SetLocalScale(engine::Vec3(s));
}

void Labirinto1Player::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("NPC")) return;
    InitialDistance = glm::distance(o.transform().position(), transform().position());
    StopRoutine(tracking_);  // the newest enemy drives the indicator
    tracking_ = StartRoutine(Track(&o));
}

void Labirinto1Player::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("NPC")) return;
    StopAllRoutines();
    SetScale(0);
}

engine::Routine Labirinto1Player::Track(engine::Ref<engine::GameObject> enemy) {
    while (engine::GameObject* e = enemy.get()) {
        // The cap keeps the ratio within 0..1: an enemy that entered at 8 and is now at 2 gives
        // 0.25, so scale 0.75.
        CurrentDistance = std::min(glm::distance(e->transform().position(), transform().position()), InitialDistance);
        // Entering at distance 0 would divide by zero; the ratio 0 shows full size instead.
        UpdateLerp = InitialDistance > 0 ? CurrentDistance / InitialDistance : 0;
        UpdateScale = engine::math::Lerp(1.0f, 0.0f, UpdateLerp);
        SetScale(UpdateScale);
        co_await engine::NextFrame();
    }
    SetScale(0);  // the enemy is gone without leaving
}

}  // namespace game
