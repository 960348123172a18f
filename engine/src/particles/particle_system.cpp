// The particle system component: play state, emission calls, reading and writing particles, drawing data.
#include "engine/particles/particle_system.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/particles/particles_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "src/particles/particle_sim.h"

namespace engine {

namespace particle_random {
// Runs the component side of a particle system: playback state, emission on request, bulk reads
// and writes of particles, and the instance array used for drawing. Storage access and stepping go
// through ParticleSystemSim, while ParticlesModule calls Simulate for the systems that OnEnable
// put on its list. Playback rests on three flags: playing_ lets particles advance, emitting_ is
// set by Play and cleared by Stop, and paused_ freezes the rest without losing it. Clear and the
// setters mark instancesDirty_, and LiveParticles rebuilds its array only when that mark is set.
uint32_t AutoSeed() {
    static std::atomic<uint32_t> counter{0x2545F491u};
    // fetch_add hands each caller a different counter value, even across threads. The step is odd,
    // so the 32-bit counter wraps through all its values before repeating one.
    uint64_t s = StateFromSeed(counter.fetch_add(0x9E3779B9u, std::memory_order_relaxed));
    // Setting the low bit keeps the seed from being zero.
    return uint32_t(s) | 1u;
}
}  // namespace particle_random

namespace {

// Walks depth first: a child's own systems are visited before those of its descendants.
template <class Fn>
void ForChildSystems(const Transform& t, Fn&& fn) {
    for (Transform* child : t.children()) {
        for (auto& c : child->gameObject().components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && ps->alive()) fn(*ps);
        ForChildSystems(*child, fn);
    }
}

template <class Fn>
void ForSystems(ParticleSystem& root, bool withChildren, Fn&& fn) {
    fn(root);
    if (withChildren) ForChildSystems(root.transform(), fn);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
// A listIndex_ of ~size_t(0) means the system is on no list; Add tests for that value and Remove
// restores it.
ParticleSystem::~ParticleSystem() {
    // Torn down with its engine without a disable call: leave the module's list all the same.
    if (listIndex_ != ~size_t(0) && Engine::HasCurrent())
        if (auto* m = Engine::Current().Get<ParticlesModule>()) m->Remove(this);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    ENGINE_FIELD(t, main);
    ENGINE_FIELD(t, emission);
    ENGINE_FIELD(t, shape);
    ENGINE_FIELD(t, collision);
    ENGINE_FIELD(t, trigger);
    ENGINE_FIELD(t, colorOverLifetime);
    ENGINE_FIELD(t, velocityOverLifetime);
    ENGINE_FIELD(t, subEmitters);
    ENGINE_FIELD(t, randomSeed);
    ENGINE_FIELD(t, useAutoRandomSeed);
    ENGINE_METHOD(t, Play);
    ENGINE_METHOD(t, Stop);
    ENGINE_METHOD(t, Pause);
    ENGINE_METHOD(t, Clear);
    ENGINE_METHOD(t, Emit);
}

void ParticleSystem::Awake() {
    rng_ = particle_random::StateFromSeed(useAutoRandomSeed ? particle_random::AutoSeed() : randomSeed);
}

void ParticleSystem::OnEnable() {
    // Listed before Play, and Play(false) leaves children out because each system has its own
    // playOnAwake.
    ParticlesModule::Of(Engine::Current()).Add(this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Get, unlike Of, does not create a module just to be removed from it.
    if (Engine::HasCurrent())
        if (auto* m = Engine::Current().Get<ParticlesModule>()) m->Remove(this);
    // An inactive system keeps nothing: it starts afresh when it becomes active again.
    playing_ = emitting_ = paused_ = false;
    Clear(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& ps) {
        if (ps.paused_) {
            ps.paused_ = false;
            // Resuming keeps time_, the burst marks and the random state. The return leaves only
            // this system's callback, so children are still visited.
            if (ps.playing_) return;
        }
        // A system that was stopped but still has live particles passes this test: its clock and
        // bursts restart while the old particles live on.
        if (ps.playing_ && ps.emitting_) return;
        // With a fixed seed, a start from rest replays the same random sequence. A restart while
        // particles are still alive carries on with the current one.
        if (!ps.playing_ && !ps.useAutoRandomSeed) ps.rng_ = particle_random::StateFromSeed(ps.randomSeed);
        ps.playing_ = ps.emitting_ = true;
        ps.time_ = 0;
        ps.delayLeft_ = std::max(ps.main.startDelay, 0.0f);
        ps.rateCarry_ = 0;
        std::fill(ps.burstFired_.begin(), ps.burstFired_.end(), 0);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(*this, withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.Clear(false);
        // Checked after the optional Clear. While particles remain, playing_ stays true so that
        // Simulate goes on ageing them.
        if (ps.count_ == 0) ps.playing_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& ps) {
        // emitting_ is left alone, so Play can resume exactly where the system was.
        if (ps.playing_) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& ps) {
        ps.count_ = 0;
        ps.spinning_ = false;
        ParticleSystemSim::ClearReports(ps);
        ps.instancesDirty_ = true;
    });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Simulate skips a system that is not playing, so the new particles would freeze. emitting_
    // stays as it was: a manual emission does not start the regular one.
    if (!playing_) playing_ = true;
    ParticleSystemSim::EmitNow(*this, count, nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (count <= 0) return;
    if (!playing_) playing_ = true;
    ParticleSystemSim::EmitNow(*this, count, &params);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.resize(count_);
    for (uint32_t i = 0; i < count_; ++i) out[i] = ParticleSystemSim::Read(*this, i);
    return int(count_);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // Fills no more than the span holds: with 100 live particles and room for 64, it writes and
    // returns 64.
    uint32_t n = std::min<uint32_t>(count_, uint32_t(out.size()));
    for (uint32_t i = 0; i < n; ++i) out[i] = ParticleSystemSim::Read(*this, i);
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative maxParticles counts as zero, so nothing is kept.
    uint32_t n = uint32_t(std::min<size_t>(particles.size(), size_t(std::max(main.maxParticles, 0))));
    ParticleSystemSim::EnsureCapacity(*this, n);
    // Particles keep their places (and their trigger state) so a read, change and write-back of the
    // same list is seen as the same particles.
    for (uint32_t i = count_; i < n; ++i) store_.inside[i] = 0;
    for (uint32_t i = 0; i < n; ++i) ParticleSystemSim::Write(*this, i, particles[i]);
    // Trigger lists hold particle indices. Shrinking from 10 particles to 4 drops indices 4 to 9,
    // which would otherwise point past the end.
    if (n < count_)
        for (auto& list : triggerLists_) std::erase_if(list, [n](uint32_t k) { return k >= n; });
    count_ = n;
    if (count_ > 0 && !playing_) playing_ = true;
    ParticleSystemSim::Compact(*this, false);
    instancesDirty_ = true;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // A negative count means the whole vector; a larger one is cut to its size.
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), size_t(count));
    SetParticles(std::span<const Particle>(particles.data(), n));
}

int ParticleSystem::GetTriggerParticles(ParticleTriggerEventType type, std::vector<Particle>& out) const {
    // The mask keeps the index within 0 to 3 whatever value is cast to the type.
    const auto& list = triggerLists_[size_t(type) & 3];
    out.resize(list.size());
    for (size_t k = 0; k < list.size(); ++k) out[k] = ParticleSystemSim::Read(*this, list[k]);
    return int(list.size());
}

// Pairs particles[k] with the k-th listed index, so the caller must keep the order
// GetTriggerParticles returned; erasing an entry would shift the later ones onto other particles.
void ParticleSystem::SetTriggerParticles(ParticleTriggerEventType type, const std::vector<Particle>& particles) {
    const auto& list = triggerLists_[size_t(type) & 3];
    size_t n = std::min(list.size(), particles.size());
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = list[k];
        if (i >= count_) continue;
        ParticleSystemSim::Write(*this, i, particles[k]);
        // Written as a negation so that NaN counts as dead too.
        if (!(particles[k].remainingLifetime > 0)) needsCompact_ = true;
    }
    instancesDirty_ = true;
    // Within a step the step removes the dead once the notifications are done.
    if (needsCompact_ && !stepping_) ParticleSystemSim::Compact(*this, false);
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (size_t k = 0; k < events_.size(); ++k) {
        // Matches the object hit or, failing that, the one holding the collider's rigidbody, so
        // asking for a body also finds hits on colliders attached to it from other objects.
        bool match = eventObjects_[k] == other.id();
        if (!match)
            if (Collider* c = events_[k].collider.get())
                if (Rigidbody* rb = c->attachedRigidbody()) match = &rb->gameObject() == &other;
        if (match) out.push_back(events_[k]);
    }
    return int(out.size());
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || !playing_ || !(dt > 0)) return;
    dt *= main.simulationSpeed;
    // Tested again after scaling, since a zero or negative simulationSpeed must not reach Step.
    if (!(dt > 0)) return;
    ParticleSystemSim::Step(*this, dt);
}

// The returned array belongs to the system and may move at the next rebuild, so use it before
// then.
const ParticleInstance* ParticleSystem::LiveParticles(size_t& count) const {
    if (instancesDirty_) {
        instancesDirty_ = false;
        instances_.resize(count_);
        const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
        const Vec3 origin = local ? transform().position() : Vec3(0);
        const Quat turn = local ? transform().rotation() : Quat(1, 0, 0, 0);
        const bool tint = colorOverLifetime.enabled;
        for (uint32_t i = 0; i < count_; ++i) {
            ParticleInstance& p = instances_[i];
            Vec3 pos(store_.px[i], store_.py[i], store_.pz[i]);
            // Local particles follow the transform's position and rotation; its scale is not
            // applied.
            p.position = local ? origin + turn * pos : pos;
            p.size = store_.size[i];
            p.rotation = store_.rotation[i];
            Color c = store_.color[i];
            if (tint) {
                // Age runs from 0 at birth to 1 at death: lifetime 5 with 2 remaining gives 1 -
                // 0.4 = 0.6. A zero lifetime counts as fully aged, which avoids the division.
                float age = store_.lifetime[i] > 0 ? math::Clamp01(1 - store_.remaining[i] / store_.lifetime[i]) : 1.0f;
                Color k = colorOverLifetime.color.Evaluate(age);
                c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
            }
            p.color = c;
        }
    }
    count = count_;
    return instances_.data();
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    if (!system.colorOverLifetime.enabled) return startColor;
    Color k = system.colorOverLifetime.color.Evaluate(NormalizedAge());
    return {startColor.r * k.r, startColor.g * k.g, startColor.b * k.b, startColor.a * k.a};
}

}  // namespace engine
