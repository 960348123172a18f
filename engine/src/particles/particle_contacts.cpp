// Particles against the physics world: collisions with bounce and lifetime loss, the trigger module's
// inside/outside/enter/exit tests, and the notifications both send.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "src/particles/particle_sim.h"

namespace engine {
namespace {

// Trigger colliders looked at per system; more are ignored (with a warning).
constexpr int kMaxTriggerColliders = 32;

// Calls fn on every running behaviour of go, as they were when the call began; ids gathers them.
template <class Fn>
void SendTo(ObjectId goId, std::vector<ObjectId>& ids, Fn&& fn) {
    // The id is resolved here rather than taking a pointer, so an object destroyed earlier in the
    // same round of messages is simply skipped.
    auto* go = static_cast<GameObject*>(handles::Resolve(goId));
    if (!go) return;
    ids.clear();
    // Ids are gathered before any call because fn runs game code that may add or remove
    // components, which would upset a walk over the component list itself.
    for (auto& c : go->components())
        if (dynamic_cast<Behaviour*>(c.get())) ids.push_back(c->id());
    for (ObjectId id : ids) {
        auto* b = static_cast<Behaviour*>(handles::Resolve(id));
        // Checked again for each behaviour, since an earlier call in this loop may have destroyed
        // or disabled it.
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// The object that hears about hits on c: the body's object when c belongs to a body, else its own.
ObjectId ReceiverOf(const Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject().id();
    return c.gameObject().id();
}

}  // namespace

void ParticleSystemSim::CollidePass(ParticleSystem& ps, float dt) {
    (void)dt;
    // Works on each particle's path for this step, from previous_ (saved by Step before Integrate)
    // to its present place. Queries and bounce are done in world space, and the results are turned
    // back into simulation space before being stored.
    const CollisionModule& c = ps.collision;
    auto& s = ps.store_;
    const uint32_t n = ps.count_;
    const bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
    // Only position and rotation are applied, not scale, because SampleShape has already
    // multiplied the start position by the lossy scale.
    const Vec3 origin = local ? ps.transform().position() : Vec3(0);
    const Quat turn = local ? ps.transform().rotation() : Quat(1, 0, 0, 0);
    const Quat back = glm::inverse(turn);
    const bool subs = ps.subEmitters.enabled;
    for (uint32_t i = 0; i < n; ++i) {
        if (!(s.remaining[i] > 0)) continue;
        const Vec3 from = origin + turn * ps.previous_[i];
        const Vec3 to = origin + turn * Vec3(s.px[i], s.py[i], s.pz[i]);
        const Vec3 seg = to - from;
        const float len = glm::length(seg);
        // A particle that hardly moved has no usable ray direction, and seg / len below would
        // divide by almost zero.
        if (!(len > 1e-6f)) continue;
        const float radius = std::max(s.size[i] * 0.5f * c.radiusScale, 0.0f);
        RaycastHit hit;
        // The ray runs one radius past the end of the path, so a particle heading straight at a
        // wall is stopped when its edge arrives, not its centre. Trigger colliders are left to
        // TriggerPass.
        if (!Physics::Raycast(from, seg / len, hit, len + radius, c.collidesWith, QueryTriggerInteraction::Ignore)) continue;
        const Vec3 normal = hit.normal;
        const Vec3 before = turn * Vec3(s.vx[i], s.vy[i], s.vz[i]);
        Vec3 v = before;
        const float into = glm::dot(v, normal);
        // Only motion into the surface is reflected; a particle already leaving keeps its
        // velocity. With normal (0,1,0), vy = -10 and bounce 0.5, into is -10 and vy becomes -10 +
        // 15 = 5. A dampen of 0.2 then scales the whole velocity, sideways part included, leaving
        // vy = 4.
        if (into < 0) v -= (1 + c.bounce) * into * normal;
        v *= 1 - math::Clamp01(c.dampen);
        // Rests the particle one radius off the surface, and at least 0.001 for tiny or zero
        // sizes, so that the next step's ray does not start on the surface itself.
        const Vec3 at = hit.point + normal * std::max(radius, 1e-3f);
        const Vec3 p = back * (at - origin), lv = back * v;
        s.px[i] = p.x, s.py[i] = p.y, s.pz[i] = p.z;
        s.vx[i] = lv.x, s.vy[i] = lv.y, s.vz[i] = lv.z;
        // The loss is a share of the full lifetime, not of what is left: lifetime 4 with
        // lifetimeLoss 0.25 costs 1 second per hit.
        s.remaining[i] -= s.lifetime[i] * c.lifetimeLoss;
        // The speed is the one after bounce and dampen. The particle is only marked here;
        // TriggerPass skips it and Compact removes it at the end of the step.
        if (glm::length(v) < c.minKillSpeed) s.remaining[i] = -1;
        if (Collider* hitCollider = hit.collider.get()) {
            // The two lists grow together, so entry k of both describes the same hit. The velocity
            // reported is the one before the bounce.
            ps.events_.push_back({hit.point, normal, before, hit.collider});
            ps.eventObjects_.push_back(ReceiverOf(*hitCollider));
        }
        if (subs)
            for (const SubEmitter& se : ps.subEmitters.subEmitters) {
                ParticleSystem* sub = se.system.get();
                // A system is not its own sub-emitter here, as that would append to the arrays
                // this loop is walking.
                if (se.type != SubEmitterType::Collision || !sub || sub == &ps || !sub->isActiveAndEnabled()) continue;
                EmitParams params;
                // An emit position is read in the target system's simulation space, so a local
                // target needs the world hit point brought into its frame.
                params.position = sub->main.simulationSpace == ParticleSimulationSpace::World
                                      ? hit.point
                                      : glm::inverse(sub->transform().rotation()) * (hit.point - sub->transform().position());
                params.applyShapeToPosition = true;
                if (se.inheritColor) params.startColor = s.color[i];
                sub->Emit(params, se.emitCount);
            }
    }
}

void ParticleSystemSim::TriggerPass(ParticleSystem& ps) {
    const TriggerModule& t = ps.trigger;
    struct Volume {
        const Collider* collider;
        Vec3 lo, hi;
        bool bounded;
    };
    // The usable colliders and their boxes are collected once, so the particle loop does not
    // resolve references or ask for bounds again.
    Volume volumes[kMaxTriggerColliders];
    int nv = 0;
    for (const Ref<Collider>& ref : t.colliders) {
        const Collider* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Null and inactive colliders were skipped above and do not use up a slot. The warning is
        // given once per run, not once per system.
        if (nv == kMaxTriggerColliders) {
            static bool warned = false;
            if (!warned) LogWarning(Str("Particle system ", ps.gameObject().path(), ": trigger colliders beyond ", kMaxTriggerColliders, " are ignored"));
            warned = true;
            break;
        }
        Volume& v = volumes[nv++];
        v.collider = c;
        // A collider that is not in the physics world gets no box here, so the quick rejection
        // below is skipped and ClosestPoint alone decides.
        v.bounded = c->inWorld();
        if (v.bounded) {
            Bounds b = c->bounds();
            v.lo = b.min();
            v.hi = b.max();
        }
    }
    // The order must match happened below and the indices of triggerLists_: inside, outside,
    // enter, exit.
    const ParticleOverlapAction actions[4] = {t.inside, t.outside, t.enter, t.exit};
    auto& s = ps.store_;
    const uint32_t n = ps.count_;
    const float scale = std::max(t.radiusScale, 0.0f);
    for (uint32_t i = 0; i < n; ++i) {
        // Particles that ran out of life in this step are passed over, so dying inside a volume
        // does not count as an exit.
        if (!(s.remaining[i] > 0)) continue;
        const Vec3 p = WorldPosition(ps, i);
        const float r = s.size[i] * 0.5f * scale;
        bool in = false;
        for (int k = 0; k < nv && !in; ++k) {
            const Volume& v = volumes[k];
            // Cheap test first: a particle outside the box grown by its radius cannot touch the
            // collider, so the costlier ClosestPoint is saved.
            if (v.bounded && (glm::any(glm::lessThan(p, v.lo - Vec3(r))) || glm::any(glm::greaterThan(p, v.hi + Vec3(r))))) continue;
            const Vec3 d = v.collider->ClosestPoint(p) - p;
            in = glm::dot(d, d) <= r * r;
        }
        // The flag carries over from step to step. EmitNow clears it, so a particle born inside a
        // volume reports enter on its first test. Since it covers all colliders together, passing
        // straight from one into an overlapping one gives neither exit nor enter.
        const bool was = s.inside[i] != 0;
        s.inside[i] = in;
        // Two can hold at once: a particle that has just come in is both inside and entering.
        const bool happened[4] = {in, !in, in && !was, !in && was};
        for (int e = 0; e < 4; ++e) {
            if (!happened[e]) continue;
            if (actions[e] == ParticleOverlapAction::Kill) {
                // The loop goes on after a kill, so the particle may still be listed for another
                // event and be seen by OnParticleTrigger; Compact takes it off the lists
                // afterwards.
                s.remaining[i] = -1;
                ps.needsCompact_ = true;
            } else if (actions[e] == ParticleOverlapAction::Callback) {
                ps.triggerLists_[e].push_back(i);
            }
        }
    }
}

void ParticleSystemSim::Notify(ParticleSystem& ps) {
    const ObjectId self = ps.gameObject().id();
    if (ps.collision.enabled && ps.collision.sendCollisionMessages) {
        // One message per object hit, in the order of first hits, to both sides.
        const size_t events = ps.eventObjects_.size();
        // The size is read again on each round because a callback may have shortened the list.
        for (size_t k = 0; k < events && k < ps.eventObjects_.size(); ++k) {
            const ObjectId other = ps.eventObjects_[k];
            bool seen = false;
            // For hits on A, B, A the third entry finds A at index 0 and is skipped, so A and B
            // get one message each.
            for (size_t j = 0; j < k && !seen; ++j) seen = ps.eventObjects_[j] == other;
            if (seen) continue;
            SendTo(self, ps.receivers_, [&](Behaviour& b) {
                if (auto* go = static_cast<GameObject*>(handles::Resolve(other))) b.OnParticleCollision(*go);
            });
            SendTo(other, ps.receivers_, [&](Behaviour& b) {
                if (auto* go = static_cast<GameObject*>(handles::Resolve(self))) b.OnParticleCollision(*go);
            });
        }
    }
    if (ps.trigger.enabled) {
        bool any = false;
        for (const auto& list : ps.triggerLists_) any |= !list.empty();
        // One call per step however many particles or events there were; the receiver looks at the
        // lists itself.
        if (any) SendTo(self, ps.receivers_, [](Behaviour& b) { b.OnParticleTrigger(); });
    }
}

}  // namespace engine
