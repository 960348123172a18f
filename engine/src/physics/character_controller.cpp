// The character controller's move: capsule sweeps in an up, a sideways and a down pass.
//
// Design notes. Sweeps use the capsule grown by the skin width, so the real capsule stops skinWidth
// short of what it hits; hits whose normal does not oppose the motion are ignored, which lets a capsule
// that rests on the floor slide along it. The sideways pass slides along what it hits (up to four
// times, following the crease between two walls); a surface steeper than the slope limit counts as a
// vertical wall there, so it cannot be walked up. Walking on the ground first lifts the capsule by the
// step offset and the down pass puts it back, which climbs steps. When the lift ends higher than the
// start on ground steeper than the slope limit, or on something higher above the feet than the step
// offset, the move is done again without the lift. The slope of the ground is read with short rays
// beside the contact, so an edge under the capsule's round bottom counts by the face it belongs to.
// The up and down passes sweep only the end cap that leads (nothing else can touch first when moving
// straight up or down); against triangle meshes that cap is swept by an exact sphere test of our own,
// several times cheaper than Bullet's convex cast against each triangle.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine::physics_detail {
namespace {

constexpr float kBackoff = 1e-3f;  // stop this far short of a hit along the motion
constexpr int kSlideIterations = 4;

bool DescendsFrom(const GameObject& go, const GameObject& root) {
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
        return p->collider && !p->trigger && !DescendsFrom(*p->object, root);
    }
    if (o->getUserIndex() == kRoleBody) return !DescendsFrom(*static_cast<const Body*>(o->getUserPointer())->object, root);
    return false;
}

bool IsMesh(const btCollisionObject* o) {
    int t = o->getCollisionShape()->getShapeType();
    return t == TRIANGLE_MESH_SHAPE_PROXYTYPE || t == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Earliest contact of a sphere (centre c0 moving along the unit direction d for up to length) with the
// triangle abc, from either side; false when there is none within the length.
bool SweepSphereTriangle(const btVector3& c0, const btVector3& d, float length, float r, const btVector3& a, const btVector3& b,
                         const btVector3& c, float& tHit, btVector3& normal, btVector3& point) {
    btVector3 n = (b - a).cross(c - a);
    float nl = n.length();
    if (nl < 1e-12f) return false;
    n /= nl;
    const btVector3 wound = n;  // the winding's own normal, for the inside test
    float s0 = (c0 - a).dot(n);
    if (s0 < 0) {
        n = -n;
        s0 = -s0;
    }
    float best = length;
    bool found = false;
    // The face.
    float dn = d.dot(n);
    if (dn < 0) {
        float t = std::max((s0 - r) / -dn, 0.0f);
        if (t <= best) {
            btVector3 q = c0 + d * t - n * std::min(r, s0);
            // Inside the triangle: the same side of all three edges.
            btVector3 e0 = (b - a).cross(q - a), e1 = (c - b).cross(q - b), e2 = (a - c).cross(q - c);
            if (e0.dot(wound) >= 0 && e1.dot(wound) >= 0 && e2.dot(wound) >= 0) {
                tHit = t;
                normal = n;
                point = q;
                return true;  // a face contact comes before any edge or corner contact of the same triangle
            }
        }
    }
    // The edges, as cylinders of radius r.
    const btVector3* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const btVector3& p0 = *v[i];
        const btVector3& p1 = *v[(i + 1) % 3];
        btVector3 e = p1 - p0, m = c0 - p0;
        float ee = e.dot(e), ed = e.dot(d), em = e.dot(m);
        float A = ee - ed * ed, B = ee * m.dot(d) - em * ed, C = ee * m.dot(m) - em * em - r * r * ee;
        if (A < 1e-10f) continue;  // moving along the edge: its corners decide
        float disc = B * B - A * C;
        if (disc < 0) continue;
        float t = (-B - std::sqrt(disc)) / A;
        if (t < 0) {
            if (C > 0) continue;  // the edge is behind
            t = 0;                // already touching it
        }
        if (t > best) continue;
        float sParam = (em + t * ed) / ee;
        if (sParam < 0 || sParam > 1) continue;
        btVector3 on = p0 + e * sParam;
        btVector3 cn = c0 + d * t - on;
        if (cn.length2() < 1e-12f) continue;
        best = t;
        found = true;
        normal = cn.normalized();
        point = on;
    }
    // The corners, as spheres of radius r.
    for (int i = 0; i < 3; ++i) {
        btVector3 m = c0 - *v[i];
        float bq = m.dot(d), cq = m.dot(m) - r * r;
        if (cq > 0 && bq > 0) continue;
        float disc = bq * bq - cq;
        if (disc < 0) continue;
        float t = std::max(-bq - std::sqrt(disc), 0.0f);
        if (t > best) continue;
        btVector3 cn = c0 + d * t - *v[i];
        if (cn.length2() < 1e-12f) continue;
        best = t;
        found = true;
        normal = cn.normalized();
        point = *v[i];
    }
    if (found) tHit = best;
    return found;
}

struct MeshTriangles : btTriangleCallback {
    btTransform world;
    btVector3 scale{1, 1, 1};
    btVector3 c0, d;
    float length = 0, radius = 0;
    float best = 0;
    bool found = false;
    int triangle = -1;
    btVector3 normal, point;
    void processTriangle(btVector3* tri, int, int index) override {
        btVector3 a = world(tri[0] * scale), b = world(tri[1] * scale), c = world(tri[2] * scale);
        float t;
        btVector3 n, p;
        if (!SweepSphereTriangle(c0, d, std::min(length, best), radius, a, b, c, t, n, p)) return;
        if (n.dot(d) > -1e-4f || t >= best) return;  // touching while moving away or along
        best = t;
        found = true;
        triangle = index;
        normal = n;
        point = p;
    }
};

// The objects whose boxes touch a query box; a few fit without touching the heap.
struct OverlapList : btBroadphaseAabbCallback {
    static constexpr int kInline = 32;
    const btCollisionObject* inline_[kInline];
    int count = 0;
    std::vector<const btCollisionObject*> more;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (count < kInline) inline_[count++] = o;
        else more.push_back(o);
        return true;
    }
    template <class F>
    void ForEach(F&& f) const {
        for (int i = 0; i < count; ++i) f(inline_[i]);
        for (auto* o : more) f(o);
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const GameObject* root = nullptr;
    bool skipMeshes = false;  // triangle meshes are swept separately
    btVector3 dir;
    const btCollisionObject* hitObject = nullptr;
    int hitIndex = -1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Blocks(o, self, *root) && !(skipMeshes && IsMesh(o));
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

// The deepest touching point of the capsule with what blocks it, and the way out of it.
struct Penetration final : TriggerTester::Sink {
    const btCollisionObject* self = nullptr;
    const GameObject* root = nullptr;
    float deepest = 0;
    btVector3 push{0, 0, 0};

    static bool Wanted(const btCollisionObject& o, const void* context) {
        auto& p = *static_cast<const Penetration*>(context);
        return Blocks(&o, p.self, *p.root);
    }
    void Touching(const TriggerTester::Point& point) override {
        if (point.depth < deepest) {
            deepest = point.depth;
            // The normal points from b towards a.
            push = point.a == self ? point.normalOnB : -point.normalOnB;
        }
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
    // Moving straight up or down, only the end cap facing the motion can touch anything first, so the
    // vertical passes sweep that cap alone: it skips the ground under the capsule on the way up and
    // everything beside it.
    btSphereShape capShape(g.radius + skin);
    const btVector3 up(0, 1, 0);
    const float slopeCos = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDeg2Rad);

    struct Contact {
        Ref<Collider> collider;
        Vec3 point, normal, dir;
        float length;
    };
    // At most one contact for the up pass, four sideways and one down.
    struct Contacts {
        Contact items[8];
        int count = 0;
        void clear() { count = 0; }
        void push_back(const Contact& c) {
            if (count < 8) items[count++] = c;
        }
        const Contact* begin() const { return items; }
        const Contact* end() const { return items + count; }
    };

    auto sweepWith = [&](const btConvexShape& shape, const btVector3& from, const btVector3& to, SweepCallback& cb) {
        cb.self = self;
        cb.root = &root;
        cb.dir = (to - from).normalized();
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        world_->convexSweepTest(&shape, a, b, cb, 0);
        return cb.hasHit();
    };
    auto sweep = [&](const btVector3& from, const btVector3& to, SweepCallback& cb) { return sweepWith(sweepShape, from, to, cb); };
    // A cap sweep: Bullet for the convex shapes, and triangle meshes by the exact sphere test above,
    // which is many times cheaper than Bullet's convex cast against each triangle.
    const float capRadius = g.radius + skin;
    auto sweepCap = [&](const btVector3& from, const btVector3& to, SweepCallback& cb) {
        cb.skipMeshes = true;
        sweepWith(capShape, from, to, cb);
        const btVector3 motion = to - from;
        const float length = motion.length();
        if (length <= 0) return cb.hasHit();
        const btVector3 extent(capRadius, capRadius, capRadius);
        btVector3 wlo = from, whi = from;
        wlo.setMin(to);
        whi.setMax(to);
        wlo -= extent;
        whi += extent;
        OverlapList near;
        broadphase_->aabbTest(wlo, whi, near);
        float best = cb.hasHit() ? cb.m_closestHitFraction * length : length;
        near.ForEach([&](const btCollisionObject* o) {
            if (!IsMesh(o) || !Blocks(o, self, root)) return;
            const btCollisionShape* shape = o->getCollisionShape();
            MeshTriangles tris;
            tris.world = o->getWorldTransform();
            const btBvhTriangleMeshShape* mesh = nullptr;
            if (shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(shape);
                mesh = scaled->getChildShape();
                tris.scale = scaled->getLocalScaling();
            } else {
                mesh = static_cast<const btBvhTriangleMeshShape*>(shape);
            }
            // The swept box in the mesh's own (unscaled) space.
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
            const btTransform inv = tris.world.inverse();
            for (int k = 0; k < 8; ++k) {
                btVector3 corner(k & 1 ? whi.x() : wlo.x(), k & 2 ? whi.y() : wlo.y(), k & 4 ? whi.z() : wlo.z());
                btVector3 q = inv(corner);
                for (int i = 0; i < 3; ++i) q[i] = tris.scale[i] != 0 ? q[i] / tris.scale[i] : 0;
                lo.setMin(q);
                hi.setMax(q);
            }
            tris.c0 = from;
            tris.d = motion / length;
            tris.length = length;
            tris.radius = capRadius;
            tris.best = best;
            const_cast<btBvhTriangleMeshShape*>(mesh)->processAllTriangles(&tris, lo, hi);
            if (!tris.found) return;
            best = tris.best;
            cb.m_closestHitFraction = best / length;
            cb.hitObject = o;
            cb.hitIndex = tris.triangle;
            cb.normal = tris.normal;
            cb.point = tris.point;
        });
        return cb.hasHit();
    };
    const btVector3 cap = up * g.halfSegment;
    auto sweepUp = [&](const btVector3& from, float d, SweepCallback& cb) { return sweepCap(from + cap, from + cap + up * d, cb); };
    auto sweepDown = [&](const btVector3& from, float d, SweepCallback& cb) { return sweepCap(from - cap, from - cap - up * d, cb); };

    // The slope of the surface under a contact, read by short rays just beside the contact: first on the
    // far side from the capsule's axis (the top of a step or ledge whose edge it touches), then on the
    // near side. Without either, the contact's own normal.
    auto surfaceNormal = [&](const btVector3& point, const btVector3& centre, const btVector3& fallback) {
        btVector3 away = point - centre;
        away.setY(0);
        away = away.length2() > 1e-8f ? away.normalized() * 0.01f : btVector3(0, 0, 0);
        for (const btVector3& side : {away, -away}) {
            btVector3 from = point + up * 0.05f + side, to = point - up * 0.1f + side;
            GroundRay ray(from, to);
            ray.self = self;
            ray.root = &root;
            world_->rayTest(from, to, ray);
            if (ray.hasHit()) return ray.m_hitNormalWorld.normalized();
            if (away.length2() == 0) break;
        }
        return fallback;
    };

    // Push out of anything the capsule overlaps (it was placed there, or something moved into it).
    btVector3 start = ToBt(g.centre);
    for (int i = 0; i < 4; ++i) {
        Penetration pc;
        pc.self = self;
        pc.root = &root;
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
        QueryTests().Test(*world_, *self, Penetration::Wanted, &pc, pc);
        if (pc.deepest > -1e-4f) break;
        start += pc.push * (-pc.deepest + 1e-4f);
    }

    const float dy = displacement.y;
    const btVector3 horizontal(displacement.x, 0, displacement.z);
    const bool wasGrounded = (cc.flags_ & kCollisionBelow) != 0;

    btVector3 groundPoint(0, 0, 0);
    auto attempt = [&](float stepUp, btVector3& pos, uint32_t& flags, Contacts& contacts, btVector3& ground) {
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
            if (sweepUp(pos, rise, cb)) {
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
            if (sweepDown(pos, drop, cb)) {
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
    Contacts contacts;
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
    if (contacts.count == 0) return flags;
    const ObjectId ccId = cc.id();
    ObjectId listeners[16];
    int nListeners = 0;
    for (auto& comp : cc.gameObject().components())
        if (nListeners < 16 && comp->AsBehaviour()) listeners[nListeners++] = comp->id();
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
        for (int i = 0; i < nListeners; ++i) {
            auto* live = static_cast<Component*>(handles::Resolve(listeners[i]));  // ids of components
            Behaviour* b = live ? live->AsBehaviour() : nullptr;
            if (b && b->isActiveAndEnabled() && c.collider) b->OnControllerColliderHit(hit);
        }
    }
    return flags;
}

}  // namespace engine::physics_detail
