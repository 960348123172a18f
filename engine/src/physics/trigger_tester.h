// Internal: contact tests of moving objects against what lies near them, with Bullet's collision
// algorithms kept from one step to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// Finds the touching points (distance <= 0) between one object and each object whose broadphase box
// overlaps its box, as btCollisionWorld::contactTest does, with the same algorithms on the same
// wrappers. contactTest makes the algorithms for each test and frees them after it; a compound's
// algorithm allocates its arrays on the heap every time. Here each (object, other) pair with a compound
// in it keeps its algorithm while the two boxes keep overlapping, so a steady world allocates nothing
// per step; other algorithms come from the dispatcher's pools and are made for each test as before.
// The algorithms keep no state that changes what they find, only room.
//
// The algorithms come from a dispatcher of the tester's own: their manifolds (which stay empty, as
// every point goes to the caller) are listed there and never in the world's dispatcher, whose
// manifolds are the world's contacts and the solver's work in their order. Kept algorithms remember
// shapes: Reset must be called when any object or shape the tester may have seen changes or goes away.
// The world has two testers: one for the trigger pairs of each step, one for the character controller's
// push-out and the overlap queries, whose objects are tested at any time and any number of times.
class TriggerTester {
public:
    // One touching point, its sides in the order contactTest hands them to its callback.
    struct Point {
        const btCollisionObject* a;
        int childA;
        const btCollisionObject* b;
        int childB;
        btVector3 normalOnB;  // from b towards a
        btScalar depth;       // at most 0
    };
    struct Sink {
        virtual void Touching(const Point& point) = 0;
        virtual ~Sink() = default;
    };

    explicit TriggerTester(btCollisionConfiguration& config);
    ~TriggerTester();
    TriggerTester(const TriggerTester&) = delete;
    TriggerTester& operator=(const TriggerTester&) = delete;

    // Starts a pass of tests.
    void Begin();
    // Tests self against the objects near it for which wanted(other) holds.
    void Test(btCollisionWorld& world, btCollisionObject& self, bool (*wanted)(const btCollisionObject& other, const void* context),
              const void* context, Sink& sink);
    // Pairs left untested in this pass and the idlePasses before it lose their algorithms.
    void Finish(uint32_t idlePasses = 0);
    // Forgets every kept algorithm.
    void Reset();

private:
    struct Kept {
        btCollisionAlgorithm* algorithm = nullptr;
        const btCollisionShape* shapeA = nullptr;  // the shapes it was made for
        const btCollisionShape* shapeB = nullptr;
        uint32_t pass = 0;  // the last pass that used it
    };
    using Key = std::pair<const btCollisionObject*, const btCollisionObject*>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.first) * 0x9E3779B97F4A7C15ull ^ std::hash<const void*>()(k.second);
        }
    };
    using PairMap = std::unordered_map<Key, Kept, KeyHash>;
    friend struct TesterVisit;

    Kept& Find(const btCollisionObject* a, const btCollisionObject* b);
    void Free(Kept& k);

    btCollisionDispatcher dispatcher_;
    PairMap pairs_;
    std::vector<PairMap::node_type> spare_;  // nodes of pairs gone, for the next pairs
    uint32_t pass_ = 0;
};

}  // namespace engine::physics_detail
