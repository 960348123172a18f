// Ray casts, overlaps and closest points, on the world and on single colliders; the x-y plane queries.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_module.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine::physics_detail {
namespace {

// Longest ray Bullet is asked for; "infinite" rays stop here.
constexpr float kLongestRay = 1e5f;

// Turns the raw hits Bullet reports along a ray into collider hits. needsCollision turns objects
// away before their shapes are tested; addSingleResult finds the proxy behind a hit, filters again
// and records it in best or in all. World, mask and origin must be set before the test, since the
// filters read them. With only set, hits belong to that one proxy and no lookup is made.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const World* world = nullptr;
    Proxy* only = nullptr;  // a ray against one collider
    LayerMask mask;
    bool hitTriggers = true;
    bool closest = true;
    Vec3 origin;

    struct Hit {
        Proxy* proxy = nullptr;
        // Hit fractions run from 0 to 1, so 2 lets the first accepted hit win against an empty
        // best. A null proxy means nothing was hit.
        float fraction = 2;
        btVector3 normal;
        int triangle = -1;
    };
    Hit best;
    std::vector<Hit> all;

    // A body passes as soon as one of its child solids is allowed, so passing here says nothing
    // about the child the ray really meets; addSingleResult has to check that one again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kRoleProxy) return world->HitsAllowed(*static_cast<Proxy*>(o->getUserPointer()), mask, hitTriggers);
        if (o->getUserIndex() == kRoleBody) {
            auto* b = static_cast<Body*>(o->getUserPointer());
            for (Proxy* p : b->solids)
                if (p->child >= 0 && world->HitsAllowed(*p, mask, hitTriggers)) return true;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Proxy* p = only;
        int triangle = -1;
        if (!p) {
            const btCollisionObject* o = r.m_collisionObject;
            if (o->getUserIndex() == kRoleBody) {
                // Compound children report their index with part -1; a mesh child reports its triangle.
                if (part == -1) {
                    p = world->ProxyOf(o, index);
                } else {
                    for (Proxy* s : static_cast<Body*>(o->getUserPointer())->solids)
                        if (s->child >= 0 && s->key.kind == Collider::Kind::Mesh && !s->key.convex) p = s;
                    triangle = index;
                }
            } else {
                p = world->ProxyOf(o, -1);
                triangle = index;
            }
        } else {
            triangle = index;
        }
        // Returning the unchanged limit makes a refused hit leave no trace: the ray goes on and
        // can still find a collider behind it.
        if (!p || !world->HitsAllowed(*p, mask, hitTriggers)) return m_closestHitFraction;
        // A ray that starts inside a box, sphere or capsule does not hit that shape. Meshes skip
        // the check, since ContainsPoint has no inside for them.
        if (p->key.kind != Collider::Kind::Mesh && ContainsPoint(p->key, p->ShapeWorld(), origin)) return m_closestHitFraction;
        Hit h;
        h.proxy = p;
        h.fraction = r.m_hitFraction;
        // Bullet hands over the normal either in world space or in the object's frame; the second
        // kind is turned by the object's rotation. Fill brings it to unit length.
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For anything but a concave mesh the index does not name a mesh triangle, and -1 makes
        // Fill skip the triangle data.
        h.triangle = p->key.kind == Collider::Kind::Mesh && !p->key.convex ? triangle : -1;
        if (closest) {
            if (h.fraction < best.fraction) {
                best = h;
                // Lowering the limit lets Bullet drop farther candidates: after a hit at 0.4, one
                // at 0.7 no longer matters.
                m_closestHitFraction = h.fraction;
                m_collisionObject = r.m_collisionObject;
            }
            return h.fraction;
        }
        // A ray can cross a mesh several times, yet the list holds one entry per collider, the
        // nearest: crossings reported at 0.7 and then 0.3 leave 0.3.
        auto it = std::find_if(all.begin(), all.end(), [p](const Hit& x) { return x.proxy == p; });
        if (it == all.end()) all.push_back(h);
        else if (h.fraction < it->fraction) *it = h;
        m_collisionObject = r.m_collisionObject;
        // The limit is not lowered in this mode, so hits farther along the ray keep coming in.
        return m_closestHitFraction;
    }
};

// Turns a fraction along the ray into world values: on a ray 50 long, fraction 0.2 gives a point
// and a distance 10 from the start. The length must be that of the line between from and to, or
// point and distance would disagree.
void Fill(RaycastHit& out, const RayCallback::Hit& h, const Vec3& from, const Vec3& to, float length) {
    out = RaycastHit{};
    out.point = from + (to - from) * h.fraction;
    Vec3 n = FromBt(h.normal);
    float nl = glm::length(n);
    out.normal = nl > 0 ? n / nl : Vec3(0);
    out.distance = h.fraction * length;
    out.collider = h.proxy->collider;
    out.triangleIndex = h.triangle;
    const CollisionMesh* mesh = h.proxy->key.mesh;
    // The index is checked against the mesh before it is used to read indices. When this test
    // fails, the barycentric and texture coordinates keep the values of the fresh RaycastHit.
    if (h.triangle >= 0 && mesh && size_t(h.triangle) < mesh->triangleCount()) {
        const btTransform w = h.proxy->ShapeWorld();
        const Vec3 s = h.proxy->key.scale;
        const uint32_t* ix = &mesh->indices[size_t(h.triangle) * 3];
        // Scale comes first, then the shape's world transform, which carries rotation and
        // position; the corners then lie in the same space as the hit point.
        Vec3 a = FromBt(w(ToBt(mesh->vertices[ix[0]] * s)));
        Vec3 b = FromBt(w(ToBt(mesh->vertices[ix[1]] * s)));
        Vec3 c = FromBt(w(ToBt(mesh->vertices[ix[2]] * s)));
        // Barycentric coordinates of the point in the triangle.
        Vec3 v0 = b - a, v1 = c - a, v2 = out.point - a;
        float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
        float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
        float den = d00 * d11 - d01 * d01;
        // A triangle without area gives zero here and is skipped. With a = (0,0,0), b = (4,0,0), c
        // = (0,2,0) and the point (1,1,0), den is 64, v is 16/64 = 0.25 and w2 is 32/64 = 0.5, so
        // the weights are (0.25, 0.25, 0.5).
        if (den != 0) {
            float v = (d11 * d20 - d01 * d21) / den;
            float w2 = (d00 * d21 - d01 * d20) / den;
            out.barycentricCoordinate = Vec3(1 - v - w2, v, w2);
            // Texture coordinates are blended when there is exactly one per vertex, since the
            // vertex indices are used to read them.
            if (mesh->uv.size() == mesh->vertices.size())
                out.textureCoord = mesh->uv[ix[0]] * (1 - v - w2) + mesh->uv[ix[1]] * v + mesh->uv[ix[2]] * w2;
        }
    }
}

// What an overlap query finds: each allowed collider once, from the touching points of the probe.
struct OverlapFinds final : TriggerTester::Sink {
    const World* world = nullptr;
    const btCollisionObject* probe = nullptr;
    LayerMask mask;
    bool hitTriggers = true;
    std::vector<Proxy*>& found;  // the world's, so that a query allocates nothing once warm

    // The room is emptied at the start, not after use, so a new query over the same room discards
    // the finds of the last one.
    explicit OverlapFinds(std::vector<Proxy*>& room) : found(room) { found.clear(); }

    // Decides for a whole object before its shapes are tested. The context is the OverlapFinds
    // itself, and a body is let through when one of its children is allowed; Touching then filters
    // child by child.
    static bool Wanted(const btCollisionObject& o, const void* context) {
        auto& self = *static_cast<const OverlapFinds*>(context);
        if (&o == self.probe) return false;
        if (o.getUserIndex() == kRoleProxy) return self.world->HitsAllowed(*static_cast<Proxy*>(o.getUserPointer()), self.mask, self.hitTriggers);
        if (o.getUserIndex() == kRoleBody) {
            for (Proxy* p : static_cast<const Body*>(o.getUserPointer())->solids)
                if (p->child >= 0 && self.world->HitsAllowed(*p, self.mask, self.hitTriggers)) return true;
        }
        return false;
    }
    void Touching(const TriggerTester::Point& point) override {
        // The probe can be on either side of a reported point, so the other side's object and
        // child index are picked together.
        const bool firstIsProbe = point.a == probe;
        Proxy* p = world->ProxyOf(firstIsProbe ? point.b : point.a, firstIsProbe ? point.childB : point.childA);
        // One collider can touch the probe at several points; the search keeps it from being
        // listed twice.
        if (p && world->HitsAllowed(*p, mask, hitTriggers) && std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
    }
};

}  // namespace

// The one filter behind ray casts and overlaps: a proxy without a collider is refused, then the
// layer must be in the mask, then triggers pass only if asked for.
bool World::HitsAllowed(const Proxy& p, LayerMask mask, bool hitTriggers) const {
    return p.collider && mask.Contains(p.object->layer()) && (hitTriggers || !p.trigger);
}

// With a list given, gathers one hit per collider and leaves the single hit unused; without one,
// looks for the nearest. Hits are appended, so what the list already holds stays. On a miss, hit
// is not written.
bool World::Raycast(const Vec3& origin, const Vec3& dirIn, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit* hit,
                    std::vector<RaycastHit>* all) {
    float len = glm::length(dirIn);
    // The negated comparison also refuses a NaN distance. The direction need not have unit length:
    // (0,0,5) with a distance of 10 ends 10 away, not 50.
    if (len <= 0 || !(maxDistance > 0)) return false;
    SyncIfMoved();
    Vec3 dir = dirIn / len;
    float length = std::min(maxDistance, kLongestRay);
    Vec3 to = origin + dir * length;
    RayCallback cb;
    cb.world = this;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.closest = !all;
    cb.origin = origin;
    world_->rayTest(ToBt(origin), ToBt(to), cb);
    if (all) {
        // Bullet reports hits in no useful order. Equal fractions fall back to the serial, so ties
        // come out the same way from one call to the next.
        std::sort(cb.all.begin(), cb.all.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
            return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->serial < b.proxy->serial;
        });
        for (auto& h : cb.all) {
            RaycastHit r;
            Fill(r, h, origin, to, length);
            all->push_back(r);
        }
        return !cb.all.empty();
    }
    if (!cb.best.proxy) return false;
    if (hit) Fill(*hit, cb.best, origin, to, length);
    return true;
}

// Casts against one collider, whatever its layer and whether or not it is a trigger. A collider
// without a proxy or a shape gives false, and hit is written on success alone.
bool World::ColliderRaycast(const Collider& c, const Vec3& origin, const Vec3& dirIn, float maxDistance, RaycastHit& hit) {
    Proxy* p = c.proxy_;
    float len = glm::length(dirIn);
    if (!p || !p->shape.shape || len <= 0 || !(maxDistance > 0)) return false;
    SyncIfMoved();
    Vec3 dir = dirIn / len;
    float length = std::min(maxDistance, kLongestRay);
    Vec3 to = origin + dir * length;
    RayCallback cb;
    cb.world = this;
    cb.only = p;
    cb.mask = LayerMask::Everything();
    cb.hitTriggers = true;
    cb.origin = origin;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin)), toT(btQuaternion::getIdentity(), ToBt(to));
    btCollisionObject* o = p->collisionObject();
    if (!o) return false;
    // The collider's own shape is tested at its own world transform, so other children of the same
    // body take no part.
    btCollisionWorld::rayTestSingle(from, toT, o, p->shape.shape, p->ShapeWorld(), cb);
    if (!cb.best.proxy) return false;
    Fill(hit, cb.best, origin, to, length);
    return true;
}

// A negative or NaN radius finds nothing. Zero is allowed and becomes a tiny sphere, which makes
// the query a point test.
int World::OverlapSphere(const Vec3& position, float radius, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out) {
    if (!(radius >= 0)) return 0;
    probes_->sphereShape = btSphereShape(std::max(radius, 1e-5f));
    probes_->sphere.setCollisionShape(&probes_->sphereShape);
    return Overlap(probes_->sphere, position, mask, hitTriggers, out);
}

// Works in the plane z = 0. A radius below kPlaneSlab is raised to it, as the rounding could not
// fit in a smaller disk.
int World::OverlapCircle(const Vec2& point, float radius, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out) {
    if (!(radius >= 0)) return 0;
    // A disk in the plane, kPlaneSlab thick: its rounding (the margin) is all of its thickness, so its
    // rim lies at the radius asked for.
    probes_->diskShape = btCylinderShapeZ(btVector3(std::max(radius, kPlaneSlab), std::max(radius, kPlaneSlab), kPlaneSlab));
    probes_->diskShape.setMargin(kPlaneSlab);
    probes_->disk.setCollisionShape(&probes_->diskShape);
    return Overlap(probes_->disk, Vec3(point, 0), mask, hitTriggers, out);
}

// The probe is tested as contactTest would test it, with the algorithms for bodies of several
// colliders kept from one query to the next: each probe keeps one shape, remade in place.
int World::Overlap(btCollisionObject& probe, const Vec3& position, LayerMask mask, bool hitTriggers, std::span<Ref<Collider>> out) {
    SyncIfMoved();
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapFinds finds(overlapFound_);
    finds.world = this;
    finds.probe = &probe;
    finds.mask = mask;
    finds.hitTriggers = hitTriggers;
    QueryTests().Test(*world_, probe, OverlapFinds::Wanted, &finds, finds);
    // Contacts arrive in the order of the search; sorting by serial makes the result repeatable.
    // If out is too short, the colliders with the lowest serials are kept, and the return value
    // counts those written, not those found.
    std::sort(finds.found.begin(), finds.found.end(), [](Proxy* a, Proxy* b) { return a->serial < b->serial; });
    size_t n = std::min(out.size(), finds.found.size());
    for (size_t i = 0; i < n; ++i) out[i] = finds.found[i]->collider;
    return int(n);
}

// Adds the physics module to the current engine if it has none yet, so even reading a setting
// through here can create the world.
World& CurrentWorld() { return PhysicsModule::Of(Engine::Current()).world(); }

// The counterpart that creates nothing: null when there is no engine or no physics module, which
// callers must check.
World* ExistingWorld() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* m = Engine::Current().Get<PhysicsModule>();
    return m ? &m->world() : nullptr;
}

}  // namespace engine::physics_detail

namespace engine {

using physics_detail::CurrentWorld;

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// UseGlobal defers to the world's setting at the time of the call; a value other than Collide or
// UseGlobal leaves triggers out.
static bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

Vec3 Physics::gravity() { return CurrentWorld().gravity; }
void Physics::SetGravity(const Vec3& g) { CurrentWorld().gravity = g; }
bool Physics::queriesHitTriggers() { return CurrentWorld().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { CurrentWorld().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
    return CurrentWorld().Raycast(origin, direction, maxDistance, mask, HitTriggers(q), nullptr, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
    return CurrentWorld().Raycast(origin, direction, maxDistance, mask, HitTriggers(q), &hit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    CurrentWorld().Raycast(origin, direction, maxDistance, mask, HitTriggers(q), nullptr, &out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& position, float radius, std::span<Ref<Collider>> results, LayerMask mask,
                                   QueryTriggerInteraction q) {
    return CurrentWorld().OverlapSphere(position, radius, mask, HitTriggers(q), results);
}

// Room for a single result is enough, since the count is compared with zero; the search itself
// still runs in full.
bool Physics::CheckSphere(const Vec3& position, float radius, LayerMask mask, QueryTriggerInteraction q) {
    Ref<Collider> one[1];
    return CurrentWorld().OverlapSphere(position, radius, mask, HitTriggers(q), one) > 0;
}

// The pose comes from the caller and just the scale from the collider's transform, so the answer
// can be had for a place where the collider is not. A point inside a box, sphere or capsule comes
// back unchanged.
Vec3 Physics::ClosestPoint(const Vec3& point, const Collider& collider, const Vec3& position, const Quat& rotation) {
    using namespace physics_detail;
    Vec3 scale = collider.transform().lossyScale();
    ShapeKey key = KeyOf(collider, scale, false);
    btTransform w;
    // A controller's capsule stays upright: the rotation moves its centre offset but does not tilt
    // the capsule.
    if (collider.kind() == Collider::Kind::Controller)
        w = btTransform(btQuaternion::getIdentity(), ToBt(position + rotation * (collider.center * scale)));
    else
        w = ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(key.b * scale));
    return ClosestPointOn(key, w, point);
}

void Physics::SyncTransforms() { CurrentWorld().Sync(false); }

int Physics2D::OverlapCircleNonAlloc(const Vec2& point, float radius, std::span<Ref<Collider>> results, LayerMask mask) {
    auto& w = CurrentWorld();
    return w.OverlapCircle(point, radius, mask, w.queriesHitTriggers, results);
}

// Casts in the plane z = 0 through the three-dimensional world and flattens the result. A miss
// returns the default RaycastHit2D.
RaycastHit2D Physics2D::Raycast(const Vec2& origin, const Vec2& direction, float distance, LayerMask mask) {
    auto& w = CurrentWorld();
    RaycastHit h;
    RaycastHit2D out;
    if (!w.Raycast(Vec3(origin, 0), Vec3(direction, 0), distance, mask, w.queriesHitTriggers, &h, nullptr)) return out;
    out.point = Vec2(h.point);
    Vec2 n(h.normal);
    // Dropping z can shorten the normal, so it is brought back to unit length; one that pointed
    // straight along z becomes zero.
    float nl = glm::length(n);
    out.normal = nl > 0 ? n / nl : Vec2(0);
    out.distance = h.distance;
    // The fraction is of the distance asked for: a hit at 20 with distance 50 gives 0.4. For an
    // infinite distance it is 0.
    out.fraction = std::isfinite(distance) && distance > 0 ? h.distance / distance : 0.0f;
    out.collider = h.collider;
    return out;
}

}  // namespace engine
