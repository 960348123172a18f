// The pooled enemy's life.
#include "game/characters/FadeEnemy.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/object_pool.h"
#include "game/characters/LineOfSightMostro.h"

namespace game {

namespace {
// Runs one short life of a pooled enemy at a time. Respawn draws the lifetime, restarts the fade
// and sends the agent once to where the target stands at that moment; FadeOut then waits, blinks
// sprite and sound together, and returns the object to the pool.
constexpr int kBlinkChanges = 10;    // over the last quarter of the life
constexpr float kFadedVolume = 0.2f;
}  // namespace

void FadeEnemy::Describe(engine::TypeBuilder<FadeEnemy>& t) {
    ENGINE_FIELD(t, ItemSprite);
    ENGINE_FIELD(t, mostro);
    ENGINE_FIELD(t, StartColor);
    ENGINE_FIELD(t, TransparentColor);
    ENGINE_FIELD(t, aSource);
    ENGINE_METHOD(t, Respawn);
}

void FadeEnemy::Awake() {
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
    // Read before any fade changes the volume, so the blink has a normal level to return to.
    if (engine::AudioSource* source = aSource.get()) _startVolume = source->volume;
}

void FadeEnemy::Respawn() {
    // Alpha 0.33 and a draw of 7 give 2.31, rounded to 2.3 seconds.
    lifetime = std::round(StartColor.a * float(engine::Random::Range(4, 9)) * 10.0f) / 10.0f;
    // A fade left from an earlier life would despawn the enemy in the middle of the new one.
    StopAllRoutines();
    StartRoutine(FadeOut());
    engine::GameObject* monster = mostro.get();
    if (!monster) return;
    auto* cone = monster->GetComponentInChildren<LineOfSightMostro>();
    engine::GameObject* target = cone ? cone->FirstTarget() : nullptr;
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (target && agent && agent->isActiveAndEnabled()) agent->SetDestination(target->transform().position());
}

engine::Routine FadeEnemy::FadeOut() {
    // A lifetime of 8 seconds waits 6, then makes ten changes 0.2 seconds apart.
    co_await engine::WaitForSeconds(0.75 * lifetime);
    // The last quarter: ten changes, clear first.
    const float interval = 0.25f * lifetime / float(kBlinkChanges);
    for (int i = 0; i < kBlinkChanges; ++i) {
        // The last index, 9, is odd, so the object goes back to the pool white and at its starting
        // volume.
        const bool clear = i % 2 == 0;
        if (engine::Renderer* r = ItemSprite.get())
            if (engine::Material* m = r->material()) m->SetColor(clear ? TransparentColor : engine::Color::White());
        if (engine::AudioSource* source = aSource.get()) source->volume = clear ? kFadedVolume : _startVolume;
        co_await engine::WaitForSeconds(interval);
    }
    engine::ObjectPool::Despawn(&gameObject());
}

}  // namespace game
