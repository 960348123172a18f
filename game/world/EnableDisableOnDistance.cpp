// EnableDisableOnDistance: the schedule and the check.
#include "game/world/EnableDisableOnDistance.h"

#include <random>

namespace game {

namespace {
// The start offsets of the distance checks: a fixed seed, so a level plays the same way every time.
float Uniform01() {
    static std::mt19937 rng(20240611u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}
}  // namespace

void EnableDisableOnDistance::Start() {
    if (!player) player = engine::FindWithTag("Player");
    const float delay = Uniform01();
    StartRoutine(Repeat(delay, seconds + Uniform01()), "CheckDistance");
}

engine::Routine EnableDisableOnDistance::Repeat(float delay, float period) {
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        CheckDistance();
        co_await engine::WaitForSeconds(period);
    }
}

void EnableDisableOnDistance::CheckDistance() {
    engine::GameObject* p = player.get();
    if (!p) {
        Missing("player");
        return;
    }
    SetEnabledAll(scripts, glm::distance(transform().position(), p->transform().position()) < distanceThreshold);
}

void EnableDisableOnDistance::Describe(engine::TypeBuilder<EnableDisableOnDistance>& t) {
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, scripts);
    ENGINE_FIELD(t, seconds);
    ENGINE_FIELD(t, distanceThreshold);
}

}  // namespace game
