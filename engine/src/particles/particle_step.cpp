// One step of a particle system: emission by rate and bursts, movement, and removal of the dead.
//
// Design notes. Live particles are kept as a structure of arrays in [0, count), so the movement loops run
// over plain float arrays. A dead particle's place is taken by the last one (order is not kept); the
// trigger lists of the step are rewritten through a map from old to new places, so they still name the
// same particles after removals. The arrays grow (doubling, up to the particle limit) and never shrink,
// so once a system has held its most particles a step allocates nothing.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/game_object.h"
#include "src/particles/particle_sim.h"

namespace engine {
namespace {

// No system holds more than this, whatever its settings say.
constexpr int kParticleLimit = 1 << 20;
// Marks a removed particle in remap_. It cannot clash with a real index, as those stay far below
// it.
constexpr uint32_t kDead = ~0u;
const Vec3 kDefaultGravity(0, -9.81f, 0);

// The number of particles the settings allow, between 0 and kParticleLimit; a negative
// maxParticles counts as 0.
uint32_t LimitOf(const ParticleSystem& ps) {
    if (ps.main.maxParticles > kParticleLimit) {
        static bool warned = false;
        if (!warned) LogWarning(Str("Particle system ", ps.gameObject().path(), ": maxParticles above ", kParticleLimit, " is held at that"));
        warned = true;
        return kParticleLimit;
    }
    return uint32_t(std::max(ps.main.maxParticles, 0));
}

// __restrict promises the compiler that the arrays do not overlap, which lets it handle several
// floats at once. Callers must keep that promise.
void Accumulate(float* __restrict a, float add, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) a[i] += add;
}
void MoveAlong(float* __restrict a, const float* __restrict rate, float dt, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) a[i] += rate[i] * dt;
}

// Uses the physics world's gravity when there is one, so that particles fall like bodies, and the
// default when no engine or physics module is running.
Vec3 Gravity() {
    if (Engine::HasCurrent() && Engine::Current().Get<PhysicsModule>()) return Physics::gravity();
    return kDefaultGravity;
}

}  // namespace

void ParticleSystemSim::EnsureCapacity(ParticleSystem& ps, uint32_t capacity) {
    if (capacity <= ps.capacity_) return;
    uint32_t cap = std::max({capacity, ps.capacity_ * 2, 16u});
    // Doubling stops at the particle limit but does not cut below what was asked. From 16, a need
    // of 17 gives 32, or 20 when the limit is 20.
    cap = std::min(cap, std::max(capacity, LimitOf(ps)));
    auto& s = ps.store_;
    for (auto* v : {&s.px, &s.py, &s.pz, &s.vx, &s.vy, &s.vz, &s.remaining, &s.lifetime, &s.size, &s.rotation, &s.spin}) v->resize(cap);
    s.color.resize(cap);
    s.seed.resize(cap);
    s.inside.resize(cap);
    // Compact's index maps are sized along with the particle arrays, so it can use them without
    // allocating. previous_ is sized by Step instead, and only for systems with collision enabled.
    ps.remap_.resize(cap);
    ps.original_.resize(cap);
    ps.instances_.reserve(cap);
    ps.capacity_ = cap;
}

// The caller must pass an index within the capacity. The inside flag is left alone, so reading a
// particle, changing it and writing it back does not set off a new enter event.
void ParticleSystemSim::Write(ParticleSystem& ps, uint32_t i, const Particle& p) {
    auto& s = ps.store_;
    s.px[i] = p.position.x, s.py[i] = p.position.y, s.pz[i] = p.position.z;
    s.vx[i] = p.velocity.x, s.vy[i] = p.velocity.y, s.vz[i] = p.velocity.z;
    s.remaining[i] = p.remainingLifetime;
    s.lifetime[i] = p.startLifetime;
    s.size[i] = p.startSize;
    s.rotation[i] = p.rotation;
    s.spin[i] = p.angularVelocity;
    // Only ever switched on here; Compact switches it off when the system is empty. Without it
    // Integrate would not turn the particle.
    ps.spinning_ |= p.angularVelocity != 0;
    s.color[i] = p.startColor;
    s.seed[i] = p.randomSeed;
}

Particle ParticleSystemSim::Read(const ParticleSystem& ps, uint32_t i) {
    const auto& s = ps.store_;
    Particle p;
    p.position = {s.px[i], s.py[i], s.pz[i]};
    p.velocity = {s.vx[i], s.vy[i], s.vz[i]};
    p.remainingLifetime = s.remaining[i];
    p.startLifetime = s.lifetime[i];
    p.startSize = s.size[i];
    p.rotation = s.rotation[i];
    p.angularVelocity = s.spin[i];
    p.startColor = s.color[i];
    p.randomSeed = s.seed[i];
    return p;
}

Vec3 ParticleSystemSim::WorldPosition(const ParticleSystem& ps, uint32_t i) {
    Vec3 p(ps.store_.px[i], ps.store_.py[i], ps.store_.pz[i]);
    if (ps.main.simulationSpace == ParticleSimulationSpace::World) return p;
    const Transform& t = ps.transform();
    // Scale is left out because it was already applied to the position when the particle was
    // emitted.
    return t.position() + t.rotation() * p;
}

void ParticleSystemSim::ClearReports(ParticleSystem& ps) {
    for (auto& list : ps.triggerLists_) list.clear();
    ps.events_.clear();
    ps.eventObjects_.clear();
}

// Draws each property from the settings unless params gives it. New particles go to the end of the
// arrays, and those beyond the limit are dropped without notice.
void ParticleSystemSim::EmitNow(ParticleSystem& ps, int count, const EmitParams* params) {
    const uint32_t limit = LimitOf(ps);
    if (ps.count_ >= limit || count <= 0) return;
    const uint32_t n = std::min<uint32_t>(uint32_t(count), limit - ps.count_);
    // Must come before the loop, which writes past the old count without checking.
    EnsureCapacity(ps, ps.count_ + n);
    const Transform& tr = ps.transform();
    const bool world = ps.main.simulationSpace == ParticleSimulationSpace::World;
    // World particles get the system's placement baked in at birth and do not follow it later.
    // Local ones stay in its frame and are placed when read.
    const Vec3 scale = tr.lossyScale(), origin = world ? tr.position() : Vec3(0);
    const Quat turn = world ? tr.rotation() : Quat(1, 0, 0, 0);
    const float duration = std::max(ps.main.duration, 1e-3f);
    // How far the cycle has come, from 0 to 1, for start colours that vary over it.
    const float t01 = math::Clamp01(ps.time_ / duration);
    const MainModule& m = ps.main;
    auto& s = ps.store_;
    uint64_t& rng = ps.rng_;
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t i = ps.count_++;
        ShapeSample sh = SampleShape(ps.shape, scale, rng);
        Vec3 pos = origin + turn * sh.position;
        // A given position is in simulation space and replaces the system's own origin. With
        // applyShapeToPosition the turned shape offset is added to it, otherwise every particle
        // starts on the same spot.
        if (params && params->position) pos = params->applyShapeToPosition ? *params->position + turn * sh.position : *params->position;
        Vec3 vel = turn * sh.direction * m.startSpeed.Evaluate(particle_random::Next01(rng));
        if (params && params->velocity) vel = *params->velocity;
        // A given value also skips its random draw, so overrides change what later particles of
        // the same seed get. The shape and speed draws are made even when position and velocity
        // are given.
        float life = params && params->startLifetime ? *params->startLifetime : m.startLifetime.Evaluate(particle_random::Next01(rng));
        float size = params && params->startSize ? *params->startSize : m.startSize.Evaluate(particle_random::Next01(rng));
        // The setting is in radians and the store in degrees; an override is taken as degrees
        // already.
        float rot = params && params->rotation ? *params->rotation : m.startRotation.Evaluate(particle_random::Next01(rng)) * kRad2Deg;
        Color col = params && params->startColor ? *params->startColor : m.startColor.Evaluate(t01, particle_random::Next01(rng));
        uint32_t seed = params && params->randomSeed ? *params->randomSeed : particle_random::Next(rng);
        s.px[i] = pos.x, s.py[i] = pos.y, s.pz[i] = pos.z;
        s.vx[i] = vel.x, s.vy[i] = vel.y, s.vz[i] = vel.z;
        s.remaining[i] = life;
        s.lifetime[i] = life;
        s.size[i] = size;
        s.rotation[i] = rot;
        s.spin[i] = params && params->angularVelocity ? *params->angularVelocity : 0.0f;
        ps.spinning_ |= s.spin[i] != 0;
        s.color[i] = col;
        s.seed[i] = seed;
        // The slot may hold the flag of an earlier dead particle, which would suppress the enter
        // event or cause a false exit.
        s.inside[i] = 0;
    }
    ps.instancesDirty_ = true;
}

// Rate and burst emission over dt seconds of the cycle; ends or restarts the cycle at its end.
void ParticleSystemSim::Emission(ParticleSystem& ps, float dt) {
    uint64_t& rng = ps.rng_;
    std::vector<int>& fired = ps.burstFired_;
    float& time = ps.time_;
    float& delay = ps.delayLeft_;
    double& carry = ps.rateCarry_;
    bool& emitting = ps.emitting_;
    if (!emitting) return;
    // The start delay uses up step time first. With 0.2 left and dt 0.5, emission runs for the
    // remaining 0.3.
    if (delay > 0) {
        if (dt <= delay) {
            delay -= dt;
            return;
        }
        dt -= delay;
        delay = 0;
    }
    const EmissionModule& e = ps.emission;
    // Bursts may be added or removed while playing; counts at surviving indices are kept and new
    // ones start at 0.
    if (fired.size() != e.bursts.size()) fired.resize(e.bursts.size(), 0);
    const float duration = std::max(ps.main.duration, 1e-3f);
    // Each pass covers the time up to the end of the cycle. A looping system of duration 0.4
    // splits dt 1.0 into 0.4, 0.4 and 0.2. After 64 passes the rest of dt is dropped, so a huge
    // step on a tiny duration cannot stall the frame.
    for (int guard = 0; dt > 0 && emitting && guard < 64; ++guard) {
        const float t0 = time, t1 = std::min(time + dt, duration);
        const float span = t1 - t0;
        if (e.enabled) {
            float rate = std::max(e.rateOverTime.Evaluate(particle_random::Next01(rng)), 0.0f);
            // Fractions of particles are carried between steps. At rate 10 and dt 0.016 each step
            // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
            carry += double(rate) * double(span);
            // The small addition lets a sum that rounding left just under a whole number count as
            // that number; the max below then keeps the carry from going negative.
            int n = int(std::floor(carry + 1e-6));
            if (n > 0) {
                carry = std::max(carry - n, 0.0);
                EmitNow(ps, n, nullptr);
            }
            for (size_t j = 0; j < e.bursts.size(); ++j) {
                const ParticleBurst& b = e.bursts[j];
                const float interval = std::max(b.repeatInterval, 1e-3f);
                for (;;) {
                    int k = fired[j];
                    if (b.cycleCount > 0 && k >= b.cycleCount) break;
                    // Repeat k is due at time + k * interval: time 0, interval 0.25 and three
                    // cycles fire at 0, 0.25 and 0.5. One due exactly at t1 waits for the next
                    // pass, and one due at or after the duration does not fire in this cycle.
                    float at = b.time + float(k) * interval;
                    if (at >= t1 || at >= duration) break;
                    // Counted before the chance is rolled, so a burst that fails its roll is not
                    // tried again.
                    ++fired[j];
                    if (b.probability >= 1 || particle_random::Next01(rng) < b.probability)
                        ParticleSystemSim::EmitNow(ps, int(std::floor(b.count.Evaluate(particle_random::Next01(rng)))), nullptr);
                }
            }
        }
        time = t1;
        dt -= span;
        if (time >= duration) {
            if (ps.main.loop) {
                time = 0;
                // Without this the bursts would count as used up and stay silent in the next
                // cycle.
                std::fill(fired.begin(), fired.end(), 0);
            } else {
                emitting = false;
            }
        } else if (span <= 0) {
            // When dt is too small to change time in float, no progress is made and the loop ends.
            break;
        }
    }
}

// Movement of every particle over dt; true when some particle's life ran out.
bool ParticleSystemSim::Integrate(ParticleSystem& ps, float dt) {
    auto& s = ps.store_;
    const uint32_t n = ps.count_;
    const bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
    Vec3 g = Gravity() * ps.main.gravityModifier;
    // Local particles store velocity in the system's frame, so world gravity is turned into that
    // frame to keep pulling the same way when the object is tilted.
    if (local && g != Vec3(0)) g = glm::inverse(ps.transform().rotation()) * g;
    float* px = s.px.data(); float* py = s.py.data(); float* pz = s.pz.data();
    float* vx = s.vx.data(); float* vy = s.vy.data(); float* vz = s.vz.data();
    float* rem = s.remaining.data(); float* rot = s.rotation.data(); const float* spin = s.spin.data();
    // One plain loop per array; components that add nothing are left out.
    if (g.x != 0) Accumulate(vx, g.x * dt, n);
    if (g.y != 0) Accumulate(vy, g.y * dt, n);
    if (g.z != 0) Accumulate(vz, g.z * dt, n);
    // Positions use the velocity already changed by gravity. From rest, with g.y = -10 and dt 0.1,
    // vy becomes -1 and the particle moves -0.1 in this same step.
    MoveAlong(px, vx, dt, n);
    MoveAlong(py, vy, dt, n);
    MoveAlong(pz, vz, dt, n);
    if (ps.velocityOverLifetime.enabled) {
        // Added to the positions only. The stored velocity stays as it was, so the collision
        // bounce does not include this motion.
        const Vec3 extra = ps.velocityOverLifetime.linear * dt;
        if (extra.x != 0) Accumulate(px, extra.x, n);
        if (extra.y != 0) Accumulate(py, extra.y, n);
        if (extra.z != 0) Accumulate(pz, extra.z, n);
    }
    if (ps.spinning_) MoveAlong(rot, spin, dt, n);
    // Tracking the smallest remaining life tells the caller whether anything died without a second
    // pass. Starting at 1 is enough, as only 0 or less matters.
    float lowest = 1;
    for (uint32_t i = 0; i < n; ++i) {
        rem[i] -= dt;
        lowest = std::min(lowest, rem[i]);
    }
    // Turns the positions around the system's z axis by orbitalZ radians per second. Velocities
    // are not turned with them.
    if (ps.velocityOverLifetime.enabled && ps.velocityOverLifetime.orbitalZ != 0) {
        const float a = ps.velocityOverLifetime.orbitalZ * dt;
        if (local) {
            const float c = std::cos(a), sn = std::sin(a);
            for (uint32_t i = 0; i < n; ++i) {
                float x = px[i], y = py[i];
                px[i] = c * x - sn * y;
                py[i] = sn * x + c * y;
            }
        } else {
            const Transform& t = ps.transform();
            const Vec3 centre = t.position();
            // World particles circle the object's present position and its z axis as it now
            // points, so a moving system carries the centre of the orbit along.
            const Quat q = glm::angleAxis(a, t.rotation() * Vec3(0, 0, 1));
            for (uint32_t i = 0; i < n; ++i) {
                Vec3 p = centre + q * (Vec3(px[i], py[i], pz[i]) - centre);
                px[i] = p.x, py[i] = p.y, pz[i] = p.z;
            }
        }
    }
    return !(lowest > 0);
}

// Compact calls this before the slot is overwritten, as position and colour are read from it.
void ParticleSystemSim::FireDeath(ParticleSystem& ps, uint32_t i) {
    for (const SubEmitter& se : ps.subEmitters.subEmitters) {
        if (se.type != SubEmitterType::Death) continue;
        ParticleSystem* sub = se.system.get();
        // Skipping the system itself keeps it from adding particles to the arrays that Compact is
        // shrinking.
        if (!sub || sub == &ps || !sub->isActiveAndEnabled()) continue;
        EmitParams params;
        params.position = WorldPosition(ps, i);
        if (sub->main.simulationSpace == ParticleSimulationSpace::Local) {
            const Transform& t = sub->transform();
            // WorldPosition gives world space, but a local target expects the point in its own
            // frame.
            params.position = glm::inverse(t.rotation()) * (*params.position - t.position());
        }
        params.applyShapeToPosition = true;
        if (se.inheritColor) params.startColor = ps.store_.color[i];
        sub->Emit(params, se.emitCount);
    }
}

void ParticleSystemSim::Move(ParticleSystem& ps, uint32_t from, uint32_t to) {
    auto& s = ps.store_;
    s.px[to] = s.px[from], s.py[to] = s.py[from], s.pz[to] = s.pz[from];
    s.vx[to] = s.vx[from], s.vy[to] = s.vy[from], s.vz[to] = s.vz[from];
    s.remaining[to] = s.remaining[from];
    s.lifetime[to] = s.lifetime[from];
    s.size[to] = s.size[from];
    s.rotation[to] = s.rotation[from];
    s.spin[to] = s.spin[from];
    s.color[to] = s.color[from];
    s.seed[to] = s.seed[from];
    // The trigger memory moves with the particle; left behind, it would give false enter or exit
    // events in the next step.
    s.inside[to] = s.inside[from];
}

void ParticleSystemSim::Compact(ParticleSystem& ps, bool deaths) {
    ps.needsCompact_ = false;
    auto& s = ps.store_;
    uint32_t n = ps.count_;
    uint32_t i = 0;
    while (i < n && s.remaining[i] > 0) ++i;
    // With nobody dead, neither arrays nor trigger lists change, and the maps need no setting up.
    if (i == n) return;
    // The maps cost a pass over all particles, so they are kept only when some trigger list has
    // entries to rewrite. original_ tells which old index now sits in a slot, and remap_ where an
    // old index has gone.
    bool track = false;
    for (auto& list : ps.triggerLists_) track |= !list.empty();
    if (track)
        for (uint32_t k = 0; k < n; ++k) ps.remap_[k] = ps.original_[k] = k;
    const bool subs = deaths && ps.subEmitters.enabled;
    // After a move i stays put, since the particle brought in may be dead too. With slots 1 and 3
    // of four dead, 3 moves into 1 and is found dead, then 2 moves into 1. Two particles remain,
    // and a list of 0, 2, 3 becomes 0, 1.
    while (i < n) {
        if (s.remaining[i] > 0) {
            ++i;
            continue;
        }
        if (subs) FireDeath(ps, i);
        // Goes through original_ because the slot may by now hold a particle moved in from the
        // end.
        if (track) ps.remap_[ps.original_[i]] = kDead;
        --n;
        if (i != n) {
            Move(ps, n, i);
            if (track) {
                ps.original_[i] = ps.original_[n];
                ps.remap_[ps.original_[n]] = i;
            }
        }
    }
    ps.count_ = n;
    // An empty system has nothing left to turn, so the rotation loop can be skipped until a
    // spinning particle arrives.
    if (n == 0) ps.spinning_ = false;
    if (track)
        for (auto& list : ps.triggerLists_) {
            // Rewrites the list in place; w cannot pass the reading position, as at most one entry
            // is written for each one read.
            size_t w = 0;
            for (uint32_t k : list)
                if (ps.remap_[k] != kDead) list[w++] = ps.remap_[k];
            list.resize(w);
        }
    ps.instancesDirty_ = true;
}

void ParticleSystemSim::Step(ParticleSystem& ps, float dt) {
    ps.stepping_ = true;
    // Last step's reports stay readable until this point, so code running between steps can still
    // use them.
    ClearReports(ps);
    const uint32_t limit = LimitOf(ps);
    // When maxParticles has been lowered, the surplus at the end of the arrays is cut off at once,
    // without death sub-emitters.
    if (ps.count_ > limit) ps.count_ = limit;
    Emission(ps, dt);
    // Read after Emission, so particles born in this step also get a starting point for their
    // collision path. They are moved by the full dt like the rest.
    const uint32_t n = ps.count_;
    if (ps.collision.enabled) {
        ps.previous_.resize(std::max<size_t>(ps.previous_.size(), ps.capacity_));
        // Must be saved before Integrate overwrites the positions, as CollidePass tests the whole
        // path between the two.
        for (uint32_t i = 0; i < n; ++i) ps.previous_[i] = {ps.store_.px[i], ps.store_.py[i], ps.store_.pz[i]};
    }
    bool dead = Integrate(ps, dt);
    if (ps.collision.enabled) CollidePass(ps, dt);
    if (ps.trigger.enabled) TriggerPass(ps);
    // Runs before Compact, so the indices in the trigger lists still match the arrays when
    // receivers read them.
    Notify(ps);
    ps.stepping_ = false;
    // Collisions take life without setting needsCompact_, so an enabled collision module is reason
    // enough to look for dead particles.
    if (dead || ps.needsCompact_ || ps.collision.enabled || ps.trigger.enabled) Compact(ps, true);
    // A system that has finished emitting goes on playing until its last particle is gone.
    if (!ps.emitting_ && ps.count_ == 0) ps.playing_ = false;
    ps.instancesDirty_ = true;
}

}  // namespace engine
