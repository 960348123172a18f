// The character controller's move: capsule sweeps in an up, a sideways and a down pass.
//
// Design notes. Sweeps use the capsule grown by the skin width, so the real capsule stops skinWidth
// short of what it hits; hits whose normal does not oppose the motion are ignored, which lets a capsule
// that rests on the floor slide along it. The sideways pass slides along what it hits (up to four
// times, following the crease between two walls); a surface steeper than the slope limit counts as a
// vertical wall there, so it cannot be walked up. Walking on the ground first lifts the capsule by the
// step offset and the down pass puts it back, which climbs steps; when that lift ends on ground steeper
// than the slope limit and higher than the start, the move is done again without the lift. The slope
// of the ground is read with a short ray at the contact, so an edge under the capsule's round bottom
// counts by the face it belongs to.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine::physics_detail {
namespace {

constexpr float kBackoff = 1e-3f;  // stop this far short of a hit along the motion
constexpr int kSlideIterations = 4;

bool InHierarchyOf(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Whether an object blocks the controller.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, const GameObject& root) {
    if (o == self) return false;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (o->getUserIndex() == kRoleProxy) {
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        return p->collider && !p->trigger && !InHierarchyOf(*p->object, root);
    }
    if (o->getUserIndex() == kRoleBody) return !InHierarchyOf(*static_cast<const Body*>(o->getUserPointer())->object, root);
    return false;
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const GameObject* root = nullptr;
    btVector3 dir;
    const btCollisionObject* hitObject = nullptr;
    int hitIndex = -1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *root);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // touching while moving away or along
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            hitObject = r.m_hitCollisionObject;
            hitIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            normal = n.safeNormalize();
            point = r.m_hitPointLocal;
        }
        return r.m_hitFraction;
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const GameObject* root = nullptr;
    float deepest = 0;
    btVector3 push{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *root);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from body 1 towards body 0.
            push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* self = nullptr;
    const GameObject* root = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *root);
    }
};

}  // namespace

uint32_t World::Move(CharacterController& cc, const Vec3& displacement) {
    Proxy* proxy = cc.proxy_;
    SyncIfMoved();
    if (!proxy->own) return 0;
    btCollisionObject* self = proxy->own.get();
    const GameObject& root = cc.gameObject();
    const CapsuleGeom g = ControllerCapsule(cc);
    const float skin = std::max(cc.skinWidth, 1e-3f);
    btCapsuleShape sweepShape(g.radius + skin, 2 * g.halfSegment);
    const btVector3 up(0, 1, 0);
    const float slopeCos = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDeg2Rad);

    struct Contact {
        Ref<Collider> collider;
        Vec3 point, normal, dir;
        float length;
    };

    auto sweep = [&](const btVector3& from, const btVector3& to, SweepCallback& cb) {
        cb.self = self;
        cb.root = &root;
        cb.dir = (to - from).normalized();
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        world_->convexSweepTest(&sweepShape, a, b, cb, 0);
        return cb.hasHit();
    };

    // The slope of the surface under a contact, read by a short ray at the contact.
    auto surfaceNormal = [&](const btVector3& point, const btVector3& centre, const btVector3& fallback) {
        btVector3 toAxis = centre - point;
        toAxis.setY(0);
        btVector3 inward = toAxis.length2() > 1e-8f ? toAxis.normalized() * 0.01f : btVector3(0, 0, 0);
        btVector3 from = point + up * 0.05f + inward, to = point - up * 0.1f + inward;
        GroundRay ray(from, to);
        ray.self = self;
        ray.root = &root;
        world_->rayTest(from, to, ray);
        return ray.hasHit() ? ray.m_hitNormalWorld.normalized() : fallback;
    };

    // Push out of anything the capsule overlaps (it was placed there, or something moved into it).
    btVector3 start = ToBt(g.centre);
    for (int i = 0; i < 4; ++i) {
        PenetrationCallback pc;
        pc.self = self;
        pc.root = &root;
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
        world_->contactTest(self, pc);
        if (pc.deepest > -1e-4f) break;
        start += pc.push * (-pc.deepest + 1e-4f);
    }

    const float dy = displacement.y;
    const btVector3 horizontal(displacement.x, 0, displacement.z);
    const bool wasGrounded = (cc.flags_ & kCollisionBelow) != 0;

    btVector3 groundPoint(0, 0, 0);
    auto attempt = [&](float stepUp, btVector3& pos, uint32_t& flags, std::vector<Contact>& contacts, btVector3& ground) {
        pos = start;
        flags = 0;
        contacts.clear();
        ground = btVector3(0, 0, 0);
        auto report = [&](const SweepCallback& cb, const btVector3& dir, float length) {
            Proxy* p = ProxyOf(cb.hitObject, cb.hitIndex);
            if (p && p->collider) contacts.push_back({Ref<Collider>(p->collider), FromBt(cb.point), FromBt(cb.normal), FromBt(dir), length});
        };
        // Up.
        float rise = std::max(dy, 0.0f) + stepUp;
        float lifted = 0;
        if (rise > 0) {
            SweepCallback cb;
            if (sweep(pos, pos + up * rise, cb)) {
                lifted = std::max(0.0f, cb.m_closestHitFraction * rise - kBackoff);
                flags |= kCollisionAbove;
                report(cb, up, rise);
            } else {
                lifted = rise;
            }
            pos += up * lifted;
        }
        const float stepUsed = stepUp > 0 ? std::min(stepUp, lifted) : 0.0f;
        // Sideways.
        btVector3 remaining = horizontal;
        btVector3 lastNormal(0, 0, 0);
        for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
            float length = remaining.length();
            btVector3 dir = remaining / length;
            SweepCallback cb;
            if (!sweep(pos, pos + remaining, cb)) {
                pos += remaining;
                break;
            }
            float moved = std::max(0.0f, cb.m_closestHitFraction * length - kBackoff);
            pos += dir * moved;
            report(cb, dir, length);
            btVector3 n = cb.normal;
            if (n.y() < slopeCos) {
                // Too steep to walk: a wall (or a ceiling) that only blocks sideways.
                flags |= n.y() < -0.3f ? kCollisionAbove : kCollisionSides;
                btVector3 flat(n.x(), 0, n.z());
                if (flat.length2() > 1e-8f) n = flat.normalized();
            }
            btVector3 rest = dir * (length - moved);
            rest -= n * rest.dot(n);
            if (i > 0 && rest.dot(lastNormal) < 0) {
                btVector3 crease = lastNormal.cross(n);
                rest = crease.length2() > 1e-8f ? crease.normalized() * rest.dot(crease.normalized()) : btVector3(0, 0, 0);
            }
            lastNormal = n;
            remaining = rest;
        }
        // Down.
        float drop = stepUsed + std::max(-dy, 0.0f);
        if (drop > 0) {
            SweepCallback cb;
            if (sweep(pos, pos - up * drop, cb)) {
                float moved = std::max(0.0f, cb.m_closestHitFraction * drop - kBackoff);
                pos -= up * moved;
                flags |= kCollisionBelow;
                report(cb, -up, drop);
                ground = surfaceNormal(cb.point, pos, cb.normal);
                groundPoint = cb.point;
            } else {
                pos -= up * drop;
            }
        }
        return stepUsed;
    };

    const bool walking = wasGrounded && dy <= 0 && horizontal.length2() > 1e-12f;
    btVector3 pos, ground;
    uint32_t flags;
    std::vector<Contact> contacts;
    const float stepOffset = std::max(cc.stepOffset, 0.0f);
    float stepUsed = attempt(walking ? stepOffset : 0.0f, pos, flags, contacts, ground);
    // The lift must end on walkable ground no higher above the feet than the step offset; otherwise the
    // capsule would climb a steep slope or perch on the edge of something too tall.
    const float feet = start.y() - g.halfSegment - g.radius;
    if (stepUsed > 0 && (flags & kCollisionBelow) && pos.y() > start.y() + 1e-3f &&
        (ground.y() < slopeCos || groundPoint.y() > feet + stepOffset + 1e-3f))
        attempt(0.0f, pos, flags, contacts, ground);

    // Place the object and the capsule.
    Vec3 delta = FromBt(pos) - g.centre;
    Transform& t = cc.transform();
    t.SetPosition(t.position() + delta);
    PlaceOwnObject(*proxy);
    float dt = Time::DeltaTime();
    cc.velocity_ = dt > 0 ? delta / dt : Vec3(0);
    cc.flags_ = flags;

    // Report the contacts to the controller's behaviours.
    ObjectId ccId = cc.id();
    for (const Contact& c : contacts) {
        auto* live = static_cast<CharacterController*>(handles::Resolve(ccId));
        if (!live) break;
        Collider* other = c.collider.get();
        if (!other) continue;
        ControllerColliderHit hit;
        hit.controller = live;
        hit.collider = other;
        hit.rigidbody = other->attachedRigidbody();
        hit.gameObject = &other->gameObject();
        hit.point = c.point;
        hit.normal = c.normal;
        hit.moveDirection = c.dir;
        hit.moveLength = c.length;
        std::vector<ObjectId> ids;
        for (auto& comp : live->gameObject().components())
            if (dynamic_cast<Behaviour*>(comp.get())) ids.push_back(comp->id());
        Ref<Collider> otherRef(other);
        for (ObjectId id : ids) {
            auto* b = dynamic_cast<Behaviour*>(handles::Resolve(id));
            if (b && b->isActiveAndEnabled() && otherRef) b->OnControllerColliderHit(hit);
        }
    }
    return flags;
}

}  // namespace engine::physics_detail
