// The enemy's loop and death sound.
#include "game/characters/EnemyAudio.h"

#include "engine/core/time.h"

namespace game {

namespace {
constexpr float kQuietAfterDeath = 3;
}

void EnemyAudio::Describe(engine::TypeBuilder<EnemyAudio>&) {}

void EnemyAudio::Start() { StartLoop(); }

void EnemyAudio::StartLoop() {}

void EnemyAudio::OnTriggerEnter(engine::Collider&) {}

void EnemyAudio::OnTriggerExit(engine::Collider&) {}

void EnemyAudio::Death(float seconds) {
    if (death_) StopRoutine(death_);
    death_ = StartRoutine(DeathRoutine(seconds));
}

engine::Routine EnemyAudio::DeathRoutine(float seconds) {
    float t = 0;
    while (t / seconds < 1) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    co_await engine::WaitForSeconds(kQuietAfterDeath);
    StartLoop();
}

}  // namespace game
