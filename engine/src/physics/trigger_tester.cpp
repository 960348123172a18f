// Contact tests of moving objects against what lies near them, with the algorithms kept between steps.
#include "src/physics/trigger_tester.h"

namespace engine::physics_detail {
namespace {

// Hands each touching point to the sink with the object and child index of both sides; the
// algorithms point the wrappers at the children they are testing. The sides go in the order of the
// algorithm's manifold, as contactTest reports them; the normal stays the algorithm's.
struct PointResult : btManifoldResult {
    TriggerTester::Sink& sink;
    PointResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, TriggerTester::Sink& s)
        : btManifoldResult(a, b), sink(s) {}
    void addContactPoint(const btVector3& normalOnB, const btVector3&, btScalar depth) override {
        if (depth > 0) return;
        const btCollisionObject* o0 = m_body0Wrap->getCollisionObject();
        const btCollisionObject* o1 = m_body1Wrap->getCollisionObject();
        if (m_manifoldPtr && m_manifoldPtr->getBody0() != o0)
            sink.Touching({o1, m_index1, o0, m_index0, normalOnB, depth});
        else
            sink.Touching({o0, m_index0, o1, m_index1, normalOnB, depth});
    }
};

constexpr size_t kRoom = 256;  // pairs a busy level keeps, made room for once

}  // namespace

struct TesterVisit : btBroadphaseAabbCallback {
    TriggerTester& tester;
    btCollisionWorld& world;
    btCollisionObject& self;
    bool (*wanted)(const btCollisionObject&, const void*);
    const void* context;
    TriggerTester::Sink& sink;

    TesterVisit(TriggerTester& t, btCollisionWorld& w, btCollisionObject& s, bool (*want)(const btCollisionObject&, const void*),
                const void* c, TriggerTester::Sink& k)
        : tester(t), world(w), self(s), wanted(want), context(c), sink(k) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == &self || !wanted(*other, context)) return true;
        btCollisionObjectWrapper w0(nullptr, self.getCollisionShape(), &self, self.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper w1(nullptr, other->getCollisionShape(), other, other->getWorldTransform(), -1, -1);
        PointResult result(&w0, &w1, sink);
        if (!self.getCollisionShape()->isCompound() && !other->getCollisionShape()->isCompound()) {
            // Made and freed in the dispatcher's pools, with nothing on the heap: not worth keeping.
            btCollisionAlgorithm* algorithm = tester.dispatcher_.findAlgorithm(&w0, &w1, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (!algorithm) return true;
            algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
            algorithm->~btCollisionAlgorithm();
            tester.dispatcher_.freeCollisionAlgorithm(algorithm);
            return true;
        }
        TriggerTester::Kept& k = tester.Find(&self, other);
        if (!k.algorithm || k.shapeA != self.getCollisionShape() || k.shapeB != other->getCollisionShape()) {
            tester.Free(k);
            k.algorithm = tester.dispatcher_.findAlgorithm(&w0, &w1, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            k.shapeA = self.getCollisionShape();
            k.shapeB = other->getCollisionShape();
        }
        k.pass = tester.pass_;
        if (!k.algorithm) return true;
        k.algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
        return true;
    }
};

// Nodes for the pairs of a busy level, made once: pairs coming and going then allocate nothing.
TriggerTester::TriggerTester(btCollisionConfiguration& config) : dispatcher_(&config) {
    pairs_.reserve(kRoom);
    spare_.reserve(kRoom);
    // Keys are only compared and hashed: numbers stand in for objects while the nodes are made.
    for (uintptr_t i = 1; i <= kRoom; ++i)
        spare_.push_back(pairs_.extract(pairs_.try_emplace(Key{nullptr, reinterpret_cast<const btCollisionObject*>(i)}).first));
}

TriggerTester::~TriggerTester() {
    for (auto& [key, kept] : pairs_) Free(kept);
}

void TriggerTester::Begin() { ++pass_; }

void TriggerTester::Test(btCollisionWorld& world, btCollisionObject& self, bool (*wanted)(const btCollisionObject&, const void*),
                         const void* context, Sink& sink) {
    btVector3 lo, hi;
    self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
    TesterVisit visit(*this, world, self, wanted, context, sink);
    world.getBroadphase()->aabbTest(lo, hi, visit);
}

void TriggerTester::Finish(uint32_t idlePasses) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (pass_ - it->second.pass <= idlePasses) {
            ++it;
            continue;
        }
        Free(it->second);
        auto next = std::next(it);
        spare_.push_back(pairs_.extract(it));
        it = next;
    }
}

void TriggerTester::Reset() {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Free(it->second);
        auto next = std::next(it);
        spare_.push_back(pairs_.extract(it));
        it = next;
    }
}

TriggerTester::Kept& TriggerTester::Find(const btCollisionObject* a, const btCollisionObject* b) {
    const Key key{a, b};
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (spare_.empty()) return pairs_.try_emplace(key).first->second;
    PairMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = Kept{};
    return pairs_.insert(std::move(node)).position->second;
}

void TriggerTester::Free(Kept& k) {
    if (!k.algorithm) return;
    k.algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(k.algorithm);
    k.algorithm = nullptr;
}

}  // namespace engine::physics_detail
