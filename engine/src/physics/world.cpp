// The physics world: membership of colliders, bodies and joints, transform sync and the step.
//
// Design notes. Every collider joins the world as a Proxy. A static collider, a trigger and a character
// controller each own a btCollisionObject placed from their transform. The solid colliders of a rigid
// body (on its object and on descendants without a body of their own) are the children of the body's
// compound shape instead; its triggers keep objects of their own that follow the body.
//
// Bullet pairs only what needs a contact response: dynamic bodies against everything solid (broadphase
// groups). Triggers are never paired by Bullet; after each step the world tests each "mover" (a body
// or a controller) against the objects near it, as Bullet's contact test does, and keeps pairs with a
// trigger in them, which gives the pairing rule (a trigger and another collider, at least one side with
// a body or a controller) by construction. The tests keep their collision algorithms between steps
// (trigger_tester.h), so that steady pairs allocate nothing. Collision pairs come from Bullet's contact manifolds. Pairs live in a map keyed by the
// two colliders' serials (the order in which they joined), so notifications go out in an order that
// depends only on the scene, not on Bullet's internal layout.
//
// Transforms are the authority: before each step (and before a query, when anything moved) every proxy
// and body whose transform stamp changed is moved in Bullet; after the step dynamic bodies write their
// placement back and remember the stamp they wrote. Colliders list their transforms on a move queue, so
// a sync visits only what moved. A "standing" collider (static or trigger, no body) is read once when it
// joins and again only when it moves; it sits in Bullet's broadphase alone, outside the collision world's
// object list, so Bullet's per-step passes (bounds, islands) never walk it, while queries, contact tests
// and the pairing with dynamic bodies still find it through the broadphase.
#include "src/physics/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/game_object.h"

namespace engine::physics_detail {
namespace {

btTransform ObjectWorld(const GameObject& go) {
    const Transform& t = go.transform();
    return ToBt(t.position(), t.rotation());
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f && a.getRotation().dot(b.getRotation()) > 1.0f - 1e-7f;
}

bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() == 0 && t.getRotation().w() >= 1.0f - 1e-7f;
}

// The Rigidbody nearest above (or on) the object, if any.
Rigidbody* NearestRigidbody(GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

}  // namespace

btCollisionObject* Proxy::collisionObject() const {
    if (own) return own.get();
    return body && body->bt ? body->bt.get() : nullptr;
}

btTransform Proxy::ShapeWorld() const {
    if (own) return own->getWorldTransform();
    if (body && body->bt) return body->bt->getWorldTransform() * relative * shape.offset;
    if (controller) return btTransform(btQuaternion::getIdentity(), ToBt(ControllerCapsule(*static_cast<CharacterController*>(collider)).centre));
    return ObjectWorld(*object) * shape.offset;
}

World::World() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity));
    triggerTests_ = std::make_unique<TriggerTester>(*config_);
    queryTests_ = std::make_unique<TriggerTester>(*config_);
    probes_ = std::make_unique<QueryProbes>();
    // Bullet refreshes the boxes of active objects only: colliders of their own sleep, and are refreshed
    // one by one when they are placed (PlaceOwnObject).
    world_->setForceUpdateAllAabbs(false);
    // Room for the pairs of a busy level, made once: pairs coming and going then allocate nothing.
    constexpr uint32_t kPairRoom = 256;
    spareNodes_.reserve(kPairRoom);
    for (uint32_t i = 0; i < kPairRoom; ++i) spareNodes_.push_back(pairs_.extract(pairs_.try_emplace({0, i}).first));
}

World::~World() {
    for (auto& j : joints_) {
        if (j->bt) world_->removeConstraint(j->bt.get());
        if (j->hinge) j->hinge->joint_ = nullptr;
    }
    joints_.clear();
    for (auto& p : proxies_) {
        RemoveOwnObject(*p);
        if (p->collider) {
            p->collider->proxy_ = nullptr;
            p->object->transform().SetMoveQueue(nullptr);
        }
    }
    for (auto& b : bodies_) {
        if (b->inBtWorld) world_->removeRigidBody(b->bt.get());
        if (b->rb) b->rb->body_ = nullptr;
    }
    bodies_.clear();
    proxies_.clear();
    world_.reset();
}

std::shared_ptr<MeshData> World::Mesh(const std::shared_ptr<CollisionMesh>& m) {
    auto& slot = meshes_[m.get()];
    if (auto existing = slot.lock(); existing && existing->source == m) return existing;
    auto d = std::make_shared<MeshData>();
    d->source = m;
    d->array = std::make_unique<btTriangleIndexVertexArray>(
        int(m->triangleCount()), reinterpret_cast<int*>(m->indices.data()), int(3 * sizeof(uint32_t)), int(m->vertices.size()),
        reinterpret_cast<btScalar*>(m->vertices.data()), int(sizeof(Vec3)));
    d->shape = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true, true);
    slot = d;
    return d;
}

// Membership.

Body* World::BodyFor(const Collider& c) const {
    if (c.kind() == Collider::Kind::Controller) return nullptr;
    Rigidbody* rb = NearestRigidbody(c.gameObject());
    return rb ? rb->body_ : nullptr;
}

Proxy* World::MakeProxy(Collider& c) {
    auto p = std::make_unique<Proxy>();
    p->collider = &c;
    p->object = &c.gameObject();
    p->serial = nextSerial_++;
    p->controller = c.kind() == Collider::Kind::Controller;
    p->trigger = !p->controller && c.isTrigger;
    c.transform().SetMoveQueue(&moves_);
    proxies_.push_back(std::move(p));
    listsDirty_ = true;
    return proxies_.back().get();
}

void World::AddCollider(Collider& c) {
    if (c.proxy_) return;
    Proxy* p = MakeProxy(c);
    c.proxy_ = p;
    if (Body* b = BodyFor(c)) {
        AttachToBody(p, b);
        return;
    }
    p->key = KeyOf(c, c.transform().lossyScale(), false);
    BuildShape(c, p->key, *this, p->shape);
    AddOwnObject(*p);
}

void World::AddOwnObject(Proxy& p) {
    if (!p.shape.shape) return;
    triggerTestsStale_ = queryTestsStale_ = true;
    p.own = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.own;
    o.setCollisionShape(p.shape.shape);
    o.setUserPointer(&p);
    o.setUserIndex(kRoleProxy);
    int group, mask;
    if (p.controller) {
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
        group = kGroupKinematic;
        mask = kGroupDynamic;
    } else if (p.trigger) {
        o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupSensor;
        mask = 0;
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupStatic;
        mask = kGroupDynamic;
    }
    PlaceOwnObject(p);
    listsDirty_ = true;
    p.checkFields = true;
    p.standing = !p.controller && !p.body;
    if (!p.standing) {
        world_->addCollisionObject(&o, group, mask);
        return;
    }
    // A standing collider joins the broadphase alone (see the notes at the top).
    o.setActivationState(ISLAND_SLEEPING);
    o.setIslandTag(-1);
    o.setCompanionId(-2);
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(broadphase_->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, group, mask, dispatcher_.get()));
    world_->updateSingleAabb(&o);
}

void World::RemoveOwnObject(Proxy& p) {
    if (!p.own) return;
    triggerTestsStale_ = queryTestsStale_ = true;
    listsDirty_ = true;
    if (!p.standing) {
        world_->removeCollisionObject(p.own.get());
    } else if (btBroadphaseProxy* bp = p.own->getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
        broadphase_->destroyProxy(bp, dispatcher_.get());
        p.own->setBroadphaseHandle(nullptr);
    }
    p.standing = false;
    p.own.reset();
}

void World::PlaceOwnObject(Proxy& p) {
    p.stamp = p.object->transform().changeStamp();
    if (!p.own) return;
    btTransform t = p.controller ? btTransform(btQuaternion::getIdentity(), ToBt(ControllerCapsule(*static_cast<CharacterController*>(p.collider)).centre))
                                 : ObjectWorld(*p.object) * p.shape.offset;
    p.own->setWorldTransform(t);
    p.own->setInterpolationWorldTransform(t);
    if (p.own->getBroadphaseHandle()) world_->updateSingleAabb(p.own.get());
}

void World::DestroyProxy(Proxy* p) {
    listsDirty_ = true;
    triggerTestsStale_ = queryTestsStale_ = true;
    DropPairsOf(p->serial);
    RemoveOwnObject(*p);
    if (p->collider) p->collider->proxy_ = nullptr;
    if (std::none_of(proxies_.begin(), proxies_.end(), [p](auto& q) { return q.get() != p && q->object == p->object; }))
        p->object->transform().SetMoveQueue(nullptr);
    auto it = std::find_if(proxies_.begin(), proxies_.end(), [p](auto& u) { return u.get() == p; });
    if (it != proxies_.end()) proxies_.erase(it);
}

void World::RemoveCollider(Collider& c) {
    Proxy* p = c.proxy_;
    if (!p) return;
    if (p->body) {
        Body* b = p->body;
        bool solid = std::find(b->solids.begin(), b->solids.end(), p) != b->solids.end();
        std::erase(b->solids, p);
        std::erase(b->triggers, p);
        p->body = nullptr;
        if (solid) RebuildBody(*b);
    }
    DestroyProxy(p);
}

void World::Forget(Collider& c) {
    Proxy* p = c.proxy_;
    if (!p) return;
    if (Body* b = p->body) {
        std::erase(b->solids, p);
        std::erase(b->triggers, p);
        if (b->inBtWorld) {
            world_->removeRigidBody(b->bt.get());
            b->inBtWorld = false;
        }
        b->dirty = true;
        anyDirty_ = true;
    }
    p->collider = nullptr;
    DestroyProxy(p);
}

void World::AttachToBody(Proxy* p, Body* b) { Enlist(p, b, true); }

void World::Enlist(Proxy* p, Body* b, bool rebuild) {
    RemoveOwnObject(*p);
    listsDirty_ = true;
    p->body = b;
    p->child = -1;
    p->relative = ObjectWorld(*b->object).inverse() * ObjectWorld(*p->object);
    p->stamp = p->object->transform().changeStamp();
    if (p->trigger) {
        p->key = KeyOf(*p->collider, p->object->transform().lossyScale(), false);
        BuildShape(*p->collider, p->key, *this, p->shape);
        b->triggers.push_back(p);
        if (p->shape.shape) {
            AddOwnObject(*p);
            // A trigger that follows a body: kinematic, so it is tested as a mover.
            p->own->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        return;
    }
    auto pos = std::lower_bound(b->solids.begin(), b->solids.end(), p, [](Proxy* x, Proxy* y) { return x->serial < y->serial; });
    b->solids.insert(pos, p);
    if (rebuild) RebuildBody(*b);
}

void World::Rejoin(Proxy* p) {
    Collider& c = *p->collider;
    p->body = nullptr;
    p->child = -1;
    RemoveOwnObject(*p);
    listsDirty_ = true;
    if (Body* up = BodyFor(c)) {
        Enlist(p, up, true);
        return;
    }
    p->key = KeyOf(c, c.transform().lossyScale(), false);
    BuildShape(c, p->key, *this, p->shape);
    AddOwnObject(*p);
}

void World::AddBody(Rigidbody& rb) {
    if (rb.body_) return;
    auto owned = std::make_unique<Body>();
    Body* b = owned.get();
    b->rb = &rb;
    b->object = &rb.gameObject();
    b->serial = nextSerial_++;
    b->kinematic = rb.isKinematic;
    b->mass = rb.mass;
    b->drag = rb.drag;
    b->angularDrag = rb.angularDrag;
    b->useGravity = rb.useGravity;
    b->constraints = rb.constraints;
    if ((b->planar = dynamic_cast<const Rigidbody2D*>(&rb))) b->gravityScale = b->planar->gravityScale;
    bodies_.push_back(std::move(owned));
    rb.body_ = b;
    // Colliders already in the world that now belong to this body (from static, or from a body above).
    std::vector<Collider*> colliders;
    b->object->GetComponentsInChildren(colliders, false);
    std::vector<Body*> previous;
    for (Collider* c : colliders) {
        Proxy* p = c->proxy_;
        if (!p || p->controller || p->body == b) continue;
        if (NearestRigidbody(c->gameObject()) != &rb) continue;
        if (Body* old = p->body) {
            std::erase(old->solids, p);
            std::erase(old->triggers, p);
            if (std::find(previous.begin(), previous.end(), old) == previous.end()) previous.push_back(old);
        }
        Enlist(p, b, false);
    }
    RebuildBody(*b);
    for (Body* old : previous) RebuildBody(*old);
    for (auto& j : joints_)
        if (!j->bt) BuildJoint(*j);
}

void World::RemoveBody(Rigidbody& rb) {
    Body* b = rb.body_;
    if (!b) return;
    triggerTestsStale_ = queryTestsStale_ = true;
    for (Joint* j : std::vector<Joint*>(b->joints)) DropJoint(*j);
    if (b->inBtWorld) world_->removeRigidBody(b->bt.get());
    b->inBtWorld = false;
    rb.body_ = nullptr;
    b->rb = nullptr;
    // Its colliders stay in the world, as static colliders or members of a body further up; they keep
    // their serials, so pairs carry on where the rules still allow them.
    auto members = b->solids;
    members.insert(members.end(), b->triggers.begin(), b->triggers.end());
    b->solids.clear();
    b->triggers.clear();
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& u) { return u.get() == b; });
    std::unique_ptr<Body> dying = std::move(*it);
    bodies_.erase(it);
    for (Proxy* p : members) Rejoin(p);
}

void World::Forget(Rigidbody& rb) {
    Body* b = rb.body_;
    if (!b) return;
    triggerTestsStale_ = queryTestsStale_ = true;
    for (Joint* j : std::vector<Joint*>(b->joints)) DropJoint(*j);
    if (b->inBtWorld) world_->removeRigidBody(b->bt.get());
    b->inBtWorld = false;
    for (Proxy* p : b->solids) {
        p->body = nullptr;
        p->orphan = true;
    }
    for (Proxy* p : b->triggers) {
        p->body = nullptr;
        p->orphan = true;
        RemoveOwnObject(*p);
    }
    if (!b->solids.empty() || !b->triggers.empty()) anyDirty_ = listsDirty_ = true;
    rb.body_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& u) { return u.get() == b; });
    bodies_.erase(it);
}

void World::RebuildBody(Body& b) {
    triggerTestsStale_ = queryTestsStale_ = true;
    if (b.inBtWorld) {
        world_->removeRigidBody(b.bt.get());
        b.inBtWorld = false;
    }
    b.dirty = false;
    // Shapes of the solid members.
    std::vector<Proxy*> usable;
    for (Proxy* p : b.solids) {
        p->key = KeyOf(*p->collider, p->object->transform().lossyScale(), !b.kinematic);
        BuildShape(*p->collider, p->key, *this, p->shape);
        p->child = -1;
        if (p->shape.shape) usable.push_back(p);
    }
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    if (usable.size() == 1 && IsIdentity(usable[0]->relative * usable[0]->shape.offset)) {
        shape = usable[0]->shape.shape;
        usable[0]->child = 0;
    } else if (!usable.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, int(usable.size()));
        for (size_t i = 0; i < usable.size(); ++i) {
            b.compound->addChildShape(usable[i]->relative * usable[i]->shape.offset, usable[i]->shape.shape);
            usable[i]->child = int(i);
        }
        shape = b.compound.get();
    } else {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    const float mass = b.kinematic ? 0.0f : std::max(b.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (shape == b.placeholder.get()) inertia = btVector3(1, 1, 1) * mass * 0.001f;
        else shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.bt) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        b.bt = std::make_unique<btRigidBody>(info);
        b.bt->setUserPointer(&b);
        b.bt->setUserIndex(kRoleBody);
        btTransform t = ObjectWorld(*b.object);
        b.bt->setWorldTransform(t);
        b.bt->setInterpolationWorldTransform(t);
        b.stamp = b.object->transform().changeStamp();
    } else {
        b.bt->setCollisionShape(shape);
        b.bt->setMassProps(mass, inertia);
        b.bt->updateInertiaTensor();
    }
    ApplyBodySettings(b);
    int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
    int mask = b.kinematic ? kGroupDynamic : (kGroupDynamic | kGroupStatic | kGroupKinematic);
    if (usable.empty()) mask = 0;
    world_->addRigidBody(b.bt.get(), group, mask);
    b.inBtWorld = true;
    ApplyBodySettings(b);  // adding resets the gravity of dynamic bodies
}

void World::ApplyBodySettings(Body& b) {
    btRigidBody& r = *b.bt;
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.bt->getCollisionShape() == b.placeholder.get()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    r.setActivationState(DISABLE_DEACTIVATION);
    r.setDamping(0, 0);
    if (b.kinematic || !b.useGravity) {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    } else if (b.planar) {
        // Its own gravity, which the world's must not replace when bodies are added.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity * b.gravityScale));
    } else {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity));
    }
    const int c = b.planar ? (b.constraints | kPlanarConstraints) : b.constraints;
    r.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    btVector3 af(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1);
    r.setAngularFactor(af);
    r.setAngularVelocity(r.getAngularVelocity() * af);
    r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
}

void World::ShapeChanged(Collider& c) {
    Proxy* p = c.proxy_;
    if (!p) return;
    bool trigger = !p->controller && c.isTrigger;
    if (trigger != p->trigger) {
        // A collider that turns into a trigger (or back) joins again as a new collider.
        RemoveCollider(c);
        AddCollider(c);
        return;
    }
    if (p->body && !p->trigger) {
        RebuildBody(*p->body);
        return;
    }
    Vec3 scale = p->object->transform().lossyScale();
    ShapeKey k = KeyOf(c, scale, false);
    RemoveOwnObject(*p);
    p->key = k;
    BuildShape(c, k, *this, p->shape);
    AddOwnObject(*p);
    if (p->body && p->own)
        p->own->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
}

void World::BodyChanged(Rigidbody& rb) {
    Body* b = rb.body_;
    if (!b) return;
    bool rebuild = b->kinematic != rb.isKinematic || b->mass != rb.mass;
    b->kinematic = rb.isKinematic;
    b->mass = rb.mass;
    b->drag = rb.drag;
    b->angularDrag = rb.angularDrag;
    b->useGravity = rb.useGravity;
    b->constraints = rb.constraints;
    if (b->planar) b->gravityScale = b->planar->gravityScale;
    if (rebuild) RebuildBody(*b);
    else ApplyBodySettings(*b);
}

// Joints.

void World::AddJoint(HingeJoint& h) {
    if (h.joint_ || h.broken_) return;
    auto j = std::make_unique<Joint>();
    j->hinge = &h;
    h.joint_ = j.get();
    joints_.push_back(std::move(j));
    BuildJoint(*h.joint_);
}

void World::RemoveJoint(HingeJoint& h) {
    Joint* j = h.joint_;
    if (!j) return;
    DropJoint(*j);
    h.joint_ = nullptr;
    auto it = std::find_if(joints_.begin(), joints_.end(), [j](auto& u) { return u.get() == j; });
    if (it != joints_.end()) joints_.erase(it);
}

void World::BuildJoint(Joint& j) {
    if (j.bt || !j.hinge) return;
    HingeJoint& h = *j.hinge;
    Rigidbody* rbA = h.GetComponent<Rigidbody>();
    Body* A = rbA ? rbA->body_ : nullptr;
    if (!A || !A->inBtWorld) return;
    Body* B = nullptr;
    if (h.connectedBody) {
        B = h.connectedBody->body_;
        if (!B || !B->inBtWorld) return;
    }
    Vec3 scale = h.transform().lossyScale();
    btVector3 pivotA = ToBt(h.anchor * scale);
    Vec3 ax = glm::length(h.axis) > 1e-6f ? glm::normalize(h.axis) : Vec3(1, 0, 0);
    btVector3 axisA = ToBt(ax);
    const btTransform& wa = A->bt->getWorldTransform();
    if (B) {
        const btTransform& wb = B->bt->getWorldTransform();
        btVector3 pivotB = h.autoConfigureConnectedAnchor ? wb.invXform(wa(pivotA))
                                                          : ToBt(h.connectedAnchor * B->object->transform().lossyScale());
        btVector3 axisB = wb.getBasis().transpose() * (wa.getBasis() * axisA);
        j.bt = std::make_unique<btHingeConstraint>(*A->bt, *B->bt, pivotA, pivotB, axisA, axisB);
    } else {
        j.bt = std::make_unique<btHingeConstraint>(*A->bt, pivotA, axisA);
        if (!h.autoConfigureConnectedAnchor) {
            btTransform fb = j.bt->getBFrame();
            fb.setOrigin(ToBt(h.connectedAnchor));
            j.bt->setFrames(j.bt->getAFrame(), fb);
        }
    }
    if (h.useLimits) j.bt->setLimit(h.limits.min * kDeg2Rad, h.limits.max * kDeg2Rad);
    j.breakForce = std::min(h.breakForce, h.breakTorque);
    if (std::isfinite(j.breakForce)) j.bt->setBreakingImpulseThreshold(std::max(j.breakForce, 0.0f) * lastDt_);
    world_->addConstraint(j.bt.get(), !h.enableCollision);
    j.a = A;
    j.b = B;
    A->joints.push_back(&j);
    if (B) B->joints.push_back(&j);
}

void World::DropJoint(Joint& j) {
    if (!j.bt) return;
    world_->removeConstraint(j.bt.get());
    j.bt.reset();
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = j.b = nullptr;
}

// Sync and step.

void World::SyncIfMoved() {
    if (anyDirty_ || !moves_.empty()) Sync(false);
}

void World::Sync(bool full) {
    if (anyDirty_) {
        anyDirty_ = false;
        for (auto& p : proxies_)
            if (p->orphan) {
                p->orphan = false;
                if (p->collider) Rejoin(p.get());
            }
        for (auto& b : bodies_)
            if (b->dirty) RebuildBody(*b);
    }
    if (listsDirty_) ListMembers();
    changed_.clear();
    moves_.Drain([&](Transform& t) {
        for (auto& comp : t.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()))
                if (Proxy* p = c->proxy_; p && !(p->body && !p->trigger)) Visit(*p, false, changed_);
    });
    if (full) {
        for (Proxy* p : polled_) {
            Visit(*p, true, changed_);
            p->checkFields = false;
        }
        std::erase_if(polled_, [](Proxy* p) { return p->standing; });  // read once, then when moved
    }
    if (!changed_.empty()) {
        std::sort(changed_.begin(), changed_.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
        auto changed = std::move(changed_);
        for (Collider* c : changed) ShapeChanged(*c);
        changed.clear();
        changed_.swap(changed);
    }
    for (auto& ub : bodies_) {
        Body& b = *ub;
        if (!b.rb) continue;
        if (full) {
            Rigidbody& rb = *b.rb;
            if (rb.isKinematic != b.kinematic || rb.mass != b.mass || rb.useGravity != b.useGravity || rb.constraints != b.constraints ||
                rb.drag != b.drag || rb.angularDrag != b.angularDrag || (b.planar && b.planar->gravityScale != b.gravityScale))
                BodyChanged(rb);
        }
        if (full)
            for (Proxy* p : b.solids)
                if (KeyOf(*p->collider, p->key.scale, !b.kinematic) != p->key) b.dirty = true;
        // Members on descendants that moved relative to the body.
        bool relativeChanged = false;
        const uint64_t stamp = b.object->transform().changeStamp();
        for (Proxy* p : b.solids) {
            if (p->object == b.object) continue;
            uint64_t ps = p->object->transform().changeStamp();
            if (ps == p->stamp) continue;
            p->stamp = ps;
            btTransform rel = ObjectWorld(*b.object).inverse() * ObjectWorld(*p->object);
            if (!NearlySame(rel, p->relative)) {
                p->relative = rel;
                relativeChanged = true;
            }
        }
        if (relativeChanged || b.dirty) RebuildBody(b);
        if (stamp != b.stamp) {
            btTransform t = ObjectWorld(*b.object);
            b.bt->setWorldTransform(t);
            b.bt->setInterpolationWorldTransform(t);
            if (b.inBtWorld) world_->updateSingleAabb(b.bt.get());
            b.stamp = stamp;
            b.hasTarget = false;
        }
    }
}

// A collider placed from its own transform: placed again when it moved; its fields compared with the
// shape when it moved or checkFields asks (a change is noted in changed, to rebuild after the sync).
void World::Visit(Proxy& p, bool checkFields, std::vector<Collider*>& changed) {
    const Transform& t = p.object->transform();
    const bool moved = t.changeStamp() != p.stamp;
    if (moved || checkFields) {
        Vec3 scale = moved ? t.lossyScale() : p.key.scale;
        bool trigger = !p.controller && p.collider->isTrigger;
        if (trigger != p.trigger || KeyOf(*p.collider, scale, false) != p.key) {
            if (std::find(changed.begin(), changed.end(), p.collider) == changed.end()) changed.push_back(p.collider);
            return;
        }
    }
    if (moved) PlaceOwnObject(p);
}

void World::ListMembers() {
    listsDirty_ = false;
    polled_.clear();
    movers_.clear();
    for (auto& up : proxies_) {
        Proxy& p = *up;
        if (!p.collider || (p.body && !p.trigger)) continue;  // members of a body are placed by it
        if (!p.standing || p.checkFields) polled_.push_back(&p);
        if (p.own && (p.controller || p.body)) movers_.push_back(&p);
    }
}

void World::Wake(Body& b) {
    if (b.bt) b.bt->activate(true);
}

void World::ApplyTarget(Body& b, const btTransform& t) {
    b.target = t;
    b.hasTarget = true;
}

void World::Step(float dt) {
    lastDt_ = dt;
    Sync(true);
    for (auto& j : joints_)
        if (!j->bt && j->hinge && !j->hinge->broken_) BuildJoint(*j);
    for (auto& j : joints_)
        if (j->bt && std::isfinite(j->breakForce)) j->bt->setBreakingImpulseThreshold(std::max(j->breakForce, 0.0f) * dt);
    if (FromBt(world_->getGravity()) != gravity) {
        world_->setGravity(ToBt(gravity));
        for (auto& b : bodies_)
            if (b->bt) ApplyBodySettings(*b);
    }
    for (auto& ub : bodies_) {
        Body& b = *ub;
        if (!b.inBtWorld) continue;
        btRigidBody& r = *b.bt;
        if (b.kinematic) {
            if (b.hasTarget) r.setWorldTransform(b.target);  // Bullet derives the velocity from the move
            continue;
        }
        r.setLinearVelocity(r.getLinearVelocity() * (1.0f / (1.0f + b.drag * dt)));
        r.setAngularVelocity(r.getAngularVelocity() * (1.0f / (1.0f + b.angularDrag * dt)));
        if (b.force != Vec3(0)) r.applyCentralForce(ToBt(b.force));
        if (b.torque != Vec3(0)) r.applyTorque(ToBt(b.torque));
        b.force = b.torque = Vec3(0);
    }
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    for (auto& p : pairs_) {
        p.second.seen = false;
        p.second.contacts.clear();
    }
    DetectBreaks();
    DetectCollisions();
    DetectTriggers();
    FinishPairs();
    // The queries' pass is a step: pairs no controller or query tested for a few steps go.
    QueryTests().Finish(kQueryIdleSteps);
    queryTests_->Begin();
}

TriggerTester& World::QueryTests() {
    if (queryTestsStale_) {
        queryTests_->Reset();
        queryTestsStale_ = false;
    }
    return *queryTests_;
}

void World::WriteBack() {
    for (auto& ub : bodies_) {
        Body& b = *ub;
        if (!b.inBtWorld || !b.rb) continue;
        Transform& t = b.object->transform();
        if (b.kinematic) {
            if (!b.hasTarget) continue;
            b.hasTarget = false;
        }
        const btTransform& w = b.bt->getWorldTransform();
        t.SetPositionAndRotation(FromBt(w.getOrigin()), glm::normalize(FromBt(w.getRotation())));
        b.stamp = t.changeStamp();
        for (Proxy* p : b.triggers) PlaceOwnObject(*p);
    }
}

void World::DetectBreaks() {
    for (auto& j : joints_) {
        if (!j->bt || j->bt->isEnabled()) continue;
        HingeJoint* h = j->hinge;
        DropJoint(*j);
        if (!h) continue;
        h->broken_ = true;
        breaks_.push_back({Ref<HingeJoint>(h), h->breakForce});
    }
}

Proxy* World::ProxyOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kRoleProxy) return static_cast<Proxy*>(o->getUserPointer());
    if (o->getUserIndex() == kRoleBody) {
        auto* b = static_cast<Body*>(o->getUserPointer());
        for (Proxy* p : b->solids)
            if (p->child == childIndex) return p;
        for (Proxy* p : b->solids)
            if (p->child == 0) return p;
    }
    return nullptr;
}

Collider* World::ColliderOf(const btCollisionObject* o, int childIndex) const {
    Proxy* p = ProxyOf(o, childIndex);
    return p ? p->collider : nullptr;
}

}  // namespace engine::physics_detail
