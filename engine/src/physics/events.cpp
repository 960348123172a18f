// Trigger and collision pairs: finding them after each step and delivering the notices.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine::physics_detail {
namespace {

// Contact points closer than this count as touching.
constexpr float kTouching = 0.01f;

bool InHierarchyOf(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Pairs that never notify: members of one body, and a controller with colliders of its own hierarchy.
bool SelfPair(const Proxy& a, const Proxy& b) {
    if (a.body && a.body == b.body) return true;
    if (a.controller && InHierarchyOf(*b.object, *a.object)) return true;
    if (b.controller && InHierarchyOf(*a.object, *b.object)) return true;
    return false;
}

Vec3 VelocityOf(const Proxy& p, const btVector3& point) {
    if (p.body && p.body->bt) return FromBt(p.body->bt->getVelocityInLocalPoint(point - p.body->bt->getCenterOfMassPosition()));
    if (p.controller) return static_cast<const CharacterController*>(p.collider)->velocity();
    return Vec3(0);
}

struct MoverContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const World* world = nullptr;
    std::vector<std::pair<Proxy*, Proxy*>> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0, const btCollisionObjectWrapper* w1,
                             int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o0 = w0->getCollisionObject();
        const btCollisionObject* o1 = w1->getCollisionObject();
        Proxy* p0 = world->ProxyOf(o0, index0);
        Proxy* p1 = world->ProxyOf(o1, index1);
        if (!p0 || !p1 || p0 == p1) return 0;
        if (o1 == self) std::swap(p0, p1);
        found.emplace_back(p0, p1);
        return 0;
    }
};

// Ids first (a receiver may add or destroy components); a few fit without touching the heap.
template <class Fn>
void ForBehaviours(GameObject& go, Fn&& fn) {
    constexpr size_t kInline = 16;
    ObjectId inlineIds[kInline];
    std::vector<ObjectId> more;
    size_t n = 0;
    for (auto& c : go.components())
        if (c->AsBehaviour()) {
            if (n < kInline) inlineIds[n] = c->id();
            else more.push_back(c->id());
            ++n;
        }
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(handles::Resolve(i < kInline ? inlineIds[i] : more[i - kInline]));
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// The objects that hear about a collider: its own, and its body's when that is another object.
template <class Fn>
void ForReceivers(Collider& c, Fn&& fn) {
    ObjectId self = c.gameObject().id();
    Rigidbody* rb = c.attachedRigidbody();
    ObjectId bodyObject = rb && &rb->gameObject() != &c.gameObject() ? rb->gameObject().id() : ObjectId{};
    if (auto* go = static_cast<GameObject*>(handles::Resolve(self))) ForBehaviours(*go, fn);
    if (bodyObject)
        if (auto* go = static_cast<GameObject*>(handles::Resolve(bodyObject))) ForBehaviours(*go, fn);
}

}  // namespace

void World::DropPairsOf(uint32_t serial) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == serial || it->first.second == serial) it = DropPair(it);
        else ++it;
    }
}

// Pairs come and go all the time (a player walking through volumes): their map nodes are kept for the
// next pairs, so that neither allocates once the game has warmed up.
World::PairMap::iterator World::DropPair(PairMap::iterator it) {
    auto next = std::next(it);
    spareNodes_.push_back(pairs_.extract(it));
    return next;
}

PairState& World::Touch(Proxy*& a, Proxy*& b, bool trigger, bool& swapped) {
    swapped = a->serial > b->serial;
    if (swapped) std::swap(a, b);
    const std::pair<uint32_t, uint32_t> key{a->serial, b->serial};
    auto it = pairs_.find(key);
    const bool added = it == pairs_.end();
    if (added && !spareNodes_.empty()) {
        PairMap::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = key;
        std::vector<ContactData> room = std::move(node.mapped().contacts);
        room.clear();
        node.mapped() = PairState{};
        node.mapped().contacts = std::move(room);
        it = pairs_.insert(std::move(node)).position;
    } else if (added) {
        it = pairs_.try_emplace(key).first;
    }
    PairState& s = it->second;
    if (added) {
        s.a = a->collider;
        s.b = b->collider;
        s.trigger = trigger;
        s.fresh = true;
    }
    s.seen = true;
    return s;
}

void World::DetectCollisions() {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouching) continue;
            Proxy* a = ProxyOf(o0, pt.m_index0);
            Proxy* b = ProxyOf(o1, pt.m_index1);
            if (!a || !b || a == b || a->trigger || b->trigger || SelfPair(*a, *b)) continue;
            bool swapped;
            PairState& s = Touch(a, b, false, swapped);
            // The manifold's normal points from body 1 towards body 0; store it from b towards a.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            if (swapped) normal = -normal;
            Vec3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            s.contacts.push_back({point, normal, pt.getDistance()});
            if (s.contacts.size() == 1) s.relativeVelocity = VelocityOf(*b, ToBt(point)) - VelocityOf(*a, ToBt(point));
        }
    }
}

void World::DetectTriggers() {
    static MoverContacts cb;  // its list keeps its room from step to step
    cb.world = this;
    auto test = [&](btCollisionObject* self) {
        cb.self = self;
        cb.found.clear();
        world_->contactTest(self, cb);
        for (auto [p, q] : cb.found) {
            if (!(p->trigger || q->trigger) || SelfPair(*p, *q)) continue;
            bool swapped;
            Touch(p, q, true, swapped);
        }
    };
    if (listsDirty_) ListMembers();
    for (Proxy* p : movers_) test(p->own.get());
    for (auto& ub : bodies_)
        if (ub->inBtWorld && !ub->solids.empty()) test(ub->bt.get());
}

void World::FinishPairs() {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& s = it->second;
        PendingEvent e;
        e.a = s.a;
        e.b = s.b;
        e.serialA = it->first.first;
        e.serialB = it->first.second;
        if (s.seen) {
            e.kind = s.trigger ? (s.fresh ? EventKind::TriggerEnter : EventKind::TriggerStay)
                               : (s.fresh ? EventKind::CollisionEnter : EventKind::CollisionStay);
            e.contacts = s.contacts;
            e.relativeVelocity = s.relativeVelocity;
            s.fresh = false;
            ++it;
        } else {
            e.kind = s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
            it = DropPair(it);
        }
        events_.push_back(std::move(e));
    }
}

void World::Deliver() {
    auto breaks = std::move(breaks_);
    breaks_.clear();
    for (auto& br : breaks) {
        HingeJoint* h = br.joint.get();
        if (!h) continue;
        ObjectId goId = h->gameObject().id();
        if (auto* go = static_cast<GameObject*>(handles::Resolve(goId)))
            ForBehaviours(*go, [&](Behaviour& b) { b.OnJointBreak(br.force); });
        if (br.joint) Destroy(br.joint.get());
    }

    auto events = std::move(events_);
    events_.clear();
    for (auto& e : events) {
        auto live = [&] {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            return a && b && a->serial() == e.serialA && b->serial() == e.serialB;
        };
        for (int side = 0; side < 2; ++side) {
            if (!live()) break;
            Collider& self = side == 0 ? *e.a.get() : *e.b.get();
            Collider& other = side == 0 ? *e.b.get() : *e.a.get();
            const Ref<Collider> otherRef(&other);
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    ForReceivers(self, [&](Behaviour& b) {
                        if (otherRef) b.OnTriggerEnter(*otherRef.get());
                    });
                    break;
                case EventKind::TriggerStay:
                    ForReceivers(self, [&](Behaviour& b) {
                        if (otherRef) b.OnTriggerStay(*otherRef.get());
                    });
                    break;
                case EventKind::TriggerExit:
                    ForReceivers(self, [&](Behaviour& b) {
                        if (otherRef) b.OnTriggerExit(*otherRef.get());
                    });
                    break;
                default: {
                    Collision c;
                    c.collider = &other;
                    c.rigidbody = other.attachedRigidbody();
                    c.gameObject = &other.gameObject();
                    c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
                    for (const ContactData& d : e.contacts)
                        c.contacts.push_back({d.point, side == 0 ? d.normal : -d.normal, d.separation, &self, &other});
                    ForReceivers(self, [&](Behaviour& b) {
                        if (!otherRef) return;
                        if (e.kind == EventKind::CollisionEnter) b.OnCollisionEnter(c);
                        else if (e.kind == EventKind::CollisionStay) b.OnCollisionStay(c);
                        else b.OnCollisionExit(c);
                    });
                }
            }
        }
    }
    // Hand the list's room back for the next step, unless a handler queued notices meanwhile.
    if (events_.empty()) {
        events.clear();
        events_.swap(events);
    }
}

}  // namespace engine::physics_detail
