// Particle simulation cost: 10,000 live particles stepped by whole engine frames, against a hand-written
// structure-of-arrays loop doing the same integration (gravity, movement, ageing, replacing the dead; no particle spins),
// timed alternately; and the heap allocations per simulated frame once running (the goal is none).
//   BM_ParticlesVsHandLoop      ratio goal <= 1.5
//   BM_ParticleFrameAllocations allocs_per_frame (goal 0)
//   BM_ParticleContactsAllocations allocs_per_frame with trigger callbacks and collisions (goal 0)
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/ratio.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

// Brings each particle scene to a steady load first and only then hands its frames to the ratio or
// allocation helper. The hand-written loop and the scene it is compared with share capacity,
// lifetime, spawn rate, gravity factor and time step; a change on one side must be made on the
// other, or the ratio compares different work. The contacts benchmark builds its own scene, with
// ground to bounce on, a trigger zone and a script that answers both callbacks.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kParticles = 10000;
constexpr float kLifetime = 10;

// The baseline: the same state as the system's arrays, moved by the same steps.
struct HandLoop {
    // Entry i of each array belongs to the same particle, and entries 0 to n - 1 are the live
    // ones. The constructor sizes the arrays once, so stepping never allocates.
    std::vector<float> px, py, pz, vx, vy, vz, rem, life, size, rot, spin;
    uint32_t n = 0;
    uint64_t rng = 12345;
    float carry = 0;

    float Random() {
        rng = rng * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 24 bits and the factor is 1 / 2^24, so the result lies in [0,
        // 1); a float holds 24 bits exactly, so it cannot round up to 1.
        return float(uint32_t(rng >> 40)) * (1.0f / 16777216.0f);
    }
    // Does not check for room: callers must make sure that n is below kParticles.
    void Spawn() {
        uint32_t i = n++;
        px[i] = py[i] = pz[i] = 0;
        vx[i] = Random() - 0.5f, vy[i] = Random(), vz[i] = Random() - 0.5f;
        rem[i] = life[i] = kLifetime;
        size[i] = 1;
        rot[i] = 0;
        spin[i] = 0;
    }
    HandLoop() {
        for (auto* v : {&px, &py, &pz, &vx, &vy, &vz, &rem, &life, &size, &rot, &spin}) v->resize(kParticles);
        // Ages spread as in the system's steady state.
        while (n < kParticles) {
            Spawn();
            rem[n - 1] = kLifetime * float(n) / kParticles;
        }
    }
    void Step(float dt) {
        const float g = -9.81f * 0.2f * dt;
        for (uint32_t i = 0; i < n; ++i) vy[i] += g;
        for (uint32_t i = 0; i < n; ++i) px[i] += vx[i] * dt;
        for (uint32_t i = 0; i < n; ++i) py[i] += vy[i] * dt;
        for (uint32_t i = 0; i < n; ++i) pz[i] += vz[i] * dt;
        float lowest = 1;
        for (uint32_t i = 0; i < n; ++i) {
            rem[i] -= dt;
            lowest = std::min(lowest, rem[i]);
        }
        if (lowest <= 0) {
            uint32_t i = 0;
            // The last live particle is copied over the dead one and i stays put, because the
            // moved particle may be dead as well and still has to be tested. Order is not kept.
            while (i < n) {
                if (rem[i] > 0) {
                    ++i;
                    continue;
                }
                --n;
                for (auto* v : {&px, &py, &pz, &vx, &vy, &vz, &rem, &life, &size, &rot, &spin}) (*v)[i] = (*v)[n];
            }
        }
        // Fractions carry over: 1,000 per second at 1/60 s is 16.67 a step, so 16 spawn and 0.67
        // waits for the next step, which then spawns 17. When the arrays are full, the unspent
        // amount stays for later steps.
        carry += float(kParticles) / kLifetime * dt;
        while (carry >= 1 && n < kParticles) {
            Spawn();
            carry -= 1;
        }
        benchmark::DoNotOptimize(px.data());
    }
};

struct Scene {
    Engine engine;
    ParticleSystem* ps = nullptr;
    Scene() {
        GameObject* go = CreateGameObject("Particles");
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->main.maxParticles = kParticles;
        ps->main.startLifetime = kLifetime;
        ps->main.startSpeed = 1;
        ps->main.gravityModifier = 0.2f;
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        // 1,000 per second over a 10 s lifetime gives 10,000, just the capacity. The warm-up below
        // runs 720 frames, or 12 s, so the first particles have already died and been replaced.
        ps->emission.rateOverTime = float(kParticles) / kLifetime;
        ps->shape.shapeType = ParticleShapeType::Sphere;
        go->SetActive(true);
        // Into the steady state: full, with about one in six hundred dying and being replaced each frame.
        for (int i = 0; i < int(kLifetime * 60) + 120; ++i) engine.Frame(kFrame);
    }
};

void BM_ParticlesVsHandLoop(benchmark::State& st) {
    Scene scene;
    HandLoop hand;
    bench::Ratio(st, [&] { hand.Step(kFrame); }, [&] { scene.engine.Frame(kFrame); }, 1.5, 16);
    st.counters["particles"] = double(scene.ps->particleCount());
}

void BM_ParticleFrameAllocations(benchmark::State& st) {
    Scene scene;
    bench::CountAllocationsPerFrame(st, [&] { scene.engine.Frame(kFrame); });
    st.counters["particles"] = double(scene.ps->particleCount());
}

// Reads and writes back its system's entering particles on every trigger notification.
class Recolour : public Behaviour {
public:
    // Kept as members so that their storage can be reused between callbacks; local vectors would
    // start empty each time.
    std::vector<Particle> enter;
    std::vector<ParticleCollisionEvent> events;
    void OnParticleTrigger() override {
        auto* ps = GetComponent<ParticleSystem>();
        ps->GetTriggerParticles(ParticleTriggerEventType::Enter, enter);
        for (Particle& p : enter) p.startColor = Color(0, 1, 0, 1);
        // The vector holds copies, so the new colour reaches the system only through this call.
        ps->SetTriggerParticles(ParticleTriggerEventType::Enter, enter);
    }
    void OnParticleCollision(GameObject& other) override { GetComponent<ParticleSystem>()->GetCollisionEvents(other, events); }
};

void BM_ParticleContactsAllocations(benchmark::State& st) {
    Engine engine;
    GameObject* ground = CreateGameObject("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(40, 1, 40);
    GameObject* zone = CreateGameObject("Zone");
    // The zone spans y from 0.5 to 1.5, above the fountain at 0.2, so the upward stream runs into
    // it.
    zone->transform().SetPosition(Vec3(0, 1, 0));
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = Vec3(2, 1, 2);
    box->isTrigger = true;
    GameObject* go = CreateGameObject("Fountain");
    go->SetActive(false);
    go->transform().SetPosition(Vec3(0, 0.2f, 0));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.maxParticles = 300;
    ps->main.startLifetime = 3;
    ps->main.startSpeed = 6;
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->emission.rateOverTime = 100;
    ps->shape.angle = 20;
    ps->shape.rotation = Vec3(-90, 0, 0);  // upwards
    ps->collision.enabled = true;
    ps->collision.bounce = 0.3f;
    ps->trigger.enabled = true;
    ps->trigger.AddCollider(box);
    ps->trigger.enter = ps->trigger.exit = ParticleOverlapAction::Callback;
    go->AddComponent<Recolour>();
    go->SetActive(true);
    for (int i = 0; i < 600; ++i) engine.Frame(kFrame);
    bench::CountAllocationsPerFrame(st, [&] { engine.Frame(kFrame); });
    st.counters["particles"] = double(ps->particleCount());
    st.counters["events_per_frame"] = double(ps->collisionEventCount());
}

}  // namespace

// With manual time the framework takes each iteration's time from what the body reports; its own
// clock would lump the two alternating sides together.
BENCHMARK(BM_ParticlesVsHandLoop)->UseManualTime();
BENCHMARK(BM_ParticleFrameAllocations);
BENCHMARK(BM_ParticleContactsAllocations);
BENCHMARK_MAIN();
