// A random particle seed.
//
// A seed only steers a system that plays from it, so one already playing is restarted on its new seed.
#include "game/world/EnableRandomSeed.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

void EnableRandomSeed::CheckAuthoring(const EnableRandomSeed& e, engine::SceneCheckReport& report) {
    if (!e.ps && !e.GetComponent<engine::ParticleSystem>())
        report.Problem("ps", "a required reference is missing (no particle system on its object either)");
}

void EnableRandomSeed::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void EnableRandomSeed::Start() {
    engine::ParticleSystem* system = ps.get();
    if (!system) return;
    const bool playing = system->isPlaying();
    if (playing) system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    system->useAutoRandomSeed = false;
    system->randomSeed = uint32_t(engine::Random::Range(1, kMaxSeed + 1));
    if (playing) system->Play();
}

}  // namespace game
