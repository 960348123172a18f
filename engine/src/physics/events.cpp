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

// A trigger's own object: the only kind whose pairs can hold a trigger (a body's object holds its solids).
bool IsTriggerObject(const btCollisionObject& o, const void*) {
    return o.getUserIndex() == kRoleProxy && static_cast<const Proxy*>(o.getUserPointer())->trigger;
}
bool AnyObject(const btCollisionObject&, const void*) { return true; }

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

// Each mover is tested against the objects near it; of the pairs found, those with a trigger and
// without the self pairs count. A test between two objects neither of which is a trigger's can find
// no such pair, so it is not made.
void World::DetectTriggers() {
    struct Found final : TriggerTester::Sink {
        World* world;
        explicit Found(World* w) : world(w) {}
        void Touching(const TriggerTester::Point& point) override {
            Proxy* p = world->ProxyOf(point.a, point.childA);
            Proxy* q = world->ProxyOf(point.b, point.childB);
            if (!p || !q || p == q || !(p->trigger || q->trigger) || SelfPair(*p, *q)) return;
            bool swapped;
            world->Touch(p, q, true, swapped);
        }
    } found(this);
    if (triggerTestsStale_) {
        triggerTests_->Reset();
        triggerTestsStale_ = false;
    }
    auto test = [&](btCollisionObject* self) {
        triggerTests_->Test(*world_, *self, IsTriggerObject(*self, nullptr) ? AnyObject : IsTriggerObject, nullptr, found);
    };
    if (listsDirty_) ListMembers();
    triggerTests_->Begin();
    for (Proxy* p : movers_) test(p->own.get());
    for (auto& ub : bodies_)
        if (ub->inBtWorld && !ub->solids.empty()) test(ub->bt.get());
    triggerTests_->Finish();
}

void World::FinishPairs() {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& s = it->second;
        if (eventCount_ == events_.size()) events_.emplace_back();
        PendingEvent& e = events_[eventCount_++];
        e.a = s.a;
        e.b = s.b;
        e.serialA = it->first.first;
        e.serialB = it->first.second;
        if (s.seen) {
            e.kind = s.trigger ? (s.fresh ? EventKind::TriggerEnter : EventKind::TriggerStay)
                               : (s.fresh ? EventKind::CollisionEnter : EventKind::CollisionStay);
            e.contacts.assign(s.contacts.begin(), s.contacts.end());
            e.relativeVelocity = s.relativeVelocity;
            s.fresh = false;
            ++it;
        } else {
            e.kind = s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
            e.contacts.clear();
            e.relativeVelocity = Vec3(0);
            it = DropPair(it);
        }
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

    // The slots (and their contact lists) come back after delivery; a receiver stepping the world
    // meanwhile fills a list of its own.
    std::vector<PendingEvent> events = std::move(events_);
    const size_t count = eventCount_;
    events_.clear();
    eventCount_ = 0;
    for (size_t i = 0; i < count; ++i) {
        PendingEvent& e = events[i];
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
                    c.contacts = std::move(contactRoom_);
                    c.contacts.clear();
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
                    contactRoom_ = std::move(c.contacts);
                }
            }
        }
    }
    // Hand the slots back for the next step, unless a handler queued notices meanwhile.
    if (eventCount_ == 0) events_.swap(events);
}

}  // namespace engine::physics_detail
