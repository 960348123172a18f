// Trigger and collision notices in a steady world: no heap allocation per step once the pairs are steady,
// and the enter / stay / exit notices of movers going in and out of triggers.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/allocation_count.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

enum Kind : char { kEnter = 'E', kStay = 'S', kExit = 'X', kHit = 'h', kTouch = 't', kPart = 'p' };

struct Notice {
    const GameObject* receiver;
    const GameObject* other;
    Kind kind;
};

// Room made before the measured steps, so that hearing a notice allocates nothing.
std::vector<Notice> g_notices;

class Ear : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override { Note(c, kEnter); }
    void OnTriggerStay(Collider& c) override { Note(c, kStay); }
    void OnTriggerExit(Collider& c) override { Note(c, kExit); }
    void OnCollisionEnter(const Collision& c) override { Note(*c.collider, kHit); }
    void OnCollisionStay(const Collision& c) override {
        Note(*c.collider, kTouch);
        contacts = c.contactCount();
    }
    void OnCollisionExit(const Collision& c) override { Note(*c.collider, kPart); }
    int contacts = 0;
    static void Describe(TypeBuilder<Ear>&) {}

private:
    void Note(Collider& c, Kind k) { g_notices.push_back({&gameObject(), &c.gameObject(), k}); }
};

// A ground, a box zone and a sphere zone; movers inside and beside them, most of them with compound
// shapes: a crate of two boxes resting on the ground in the box zone, a kinematic cart of a box and a
// sphere beside it, a walker (a character controller) in the sphere zone, and a kinematic carrier
// whose own trigger holds the crate.
class SteadyTriggerTest : public test::EngineTest {
protected:
    SteadyTriggerTest() {
        g_notices.clear();
        g_notices.reserve(1 << 14);
        ground = test::Make("ground", {0, -0.5f, 0}, [](GameObject& go) {
            go.AddComponent<Ear>();
            test::AddBox(go, {40, 1, 40});
        });
        boxZone = test::Make("boxZone", {0, 2, 0}, [](GameObject& go) {
            go.AddComponent<Ear>();
            test::AddBox(go, {4, 4, 4}, true);
        });
        sphereZone = test::Make("sphereZone", {-8, 1, 0}, [](GameObject& go) {
            go.AddComponent<Ear>();
            auto* s = go.AddComponent<SphereCollider>();
            s->radius = 2.5f;
            s->isTrigger = true;
        });
        crate = test::Make("crate", {-0.5f, 0.5f, 0}, [](GameObject& go) {
            go.AddComponent<Ear>();
            test::AddBox(go, {1, 1, 1});
            GameObject* part = CreateGameObject("cratePart", &go.transform());
            part->transform().SetLocalPosition({1, 0, 0});
            test::AddBox(*part, {1, 1, 1});
            go.AddComponent<Rigidbody>();
        });
        cart = test::Make("cart", {7, 1.5f, 0}, [](GameObject& go) {
            go.AddComponent<Ear>();
            test::AddBox(go, {1, 1, 1});
            auto* s = go.AddComponent<SphereCollider>();
            s->radius = 0.5f;
            s->center = {0, 0.8f, 0};
            go.AddComponent<Rigidbody>()->isKinematic = true;
        });
        walker = test::Make("walker", {-8, 1.1f, 0.5f}, [](GameObject& go) {
            go.AddComponent<Ear>();
            go.AddComponent<CharacterController>();
        });
        carrier = test::Make("carrier", {0, 3, 3}, [](GameObject& go) {
            go.AddComponent<Ear>();
            go.AddComponent<Rigidbody>()->isKinematic = true;
            GameObject* hold = CreateGameObject("hold", &go.transform());
            hold->transform().SetLocalPosition({0, -2.5f, -3});
            test::AddBox(*hold, {3, 1, 2}, true);
        });
        hold = carrier->transform().Find("hold") ? &carrier->transform().Find("hold")->gameObject() : nullptr;
        for (GameObject* go : {ground, boxZone, sphereZone, crate, cart, walker, carrier, hold}) labels[go] = go->name();
        labels[&crate->transform().Find("cratePart")->gameObject()] = "cratePart";
    }

    // Allocations made by n steps.
    long long AllocationsOver(int n) {
        const long long before = test::HeapAllocations();
        Step(0.02, n);
        return test::HeapAllocations() - before;
    }

    // The notices heard since the last call that name the given object, as "receiver:kind:other".
    std::vector<std::string> Heard(const GameObject* about) {
        std::vector<std::string> out;
        for (const Notice& n : g_notices)
            if (n.receiver == about || n.other == about) out.push_back(labels[n.receiver] + ":" + char(n.kind) + ":" + labels[n.other]);
        g_notices.clear();
        return out;
    }

    GameObject *ground, *boxZone, *sphereZone, *crate, *cart, *walker, *carrier, *hold;
    std::map<const GameObject*, std::string> labels;
};

TEST_F(SteadyTriggerTest, SteadyStepsAllocateNothingWhileNoticesKeepComing) {
    if (!test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    Step(0.02, 20);
    g_notices.clear();
    EXPECT_EQ(AllocationsOver(30), 0);
    // Every step: the crate rests on the ground; both its boxes stay in the box zone and in the
    // carrier's hold, which lies on the ground and in the box zone; the walker stays in the sphere zone.
    // A collider's notices go to its object and to its body's (the crate's part, the hold).
    std::map<std::string, int> counts;
    for (const Notice& n : g_notices) ++counts[labels[n.receiver] + ":" + char(n.kind) + ":" + labels[n.other]];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"boxZone:S:crate", 30},
                                                 {"boxZone:S:cratePart", 30},
                                                 {"boxZone:S:hold", 30},
                                                 {"carrier:S:boxZone", 30},
                                                 {"carrier:S:crate", 30},
                                                 {"carrier:S:cratePart", 30},
                                                 {"carrier:S:ground", 30},
                                                 {"crate:S:boxZone", 60},
                                                 {"crate:S:hold", 60},
                                                 {"crate:t:ground", 30},
                                                 {"ground:S:hold", 30},
                                                 {"ground:t:crate", 30},
                                                 {"sphereZone:S:walker", 30},
                                                 {"walker:S:sphereZone", 30}}));
    EXPECT_GT(crate->GetComponent<Ear>()->contacts, 0);
}

enum class Move { CartIn, WalkerOut, WalkerOutAndBack, ZoneDisabled, ZoneReenabled, CratePartDestroyed, CrateDestroyed };

struct MoveCase {
    const char* name;
    Move move;
    const char* about;                    // whose notices are compared
    std::vector<std::string> moveStep;    // heard in the step after the move
    std::vector<std::string> nextStep;    // and in the one after that
};

class SteadyTriggerMoveTest : public SteadyTriggerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SteadyTriggerMoveTest, NoticesFollowTheMoveAndStepsSettleBackToNoAllocation) {
    const MoveCase& c = GetParam();
    Step(0.02, 10);
    GameObject* about = nullptr;
    for (auto& [go, label] : labels)
        if (label == c.about) about = const_cast<GameObject*>(go);
    ASSERT_NE(about, nullptr);
    Heard(about);
    switch (c.move) {
        case Move::CartIn: cart->GetComponent<Rigidbody>()->MovePosition({1.5f, 2.5f, -1.2f}); break;
        case Move::WalkerOut: walker->transform().SetPosition({-14, 1.1f, 0}); break;
        case Move::WalkerOutAndBack:
            walker->transform().SetPosition({-14, 1.1f, 0});
            Step(0.02);
            Heard(about);
            walker->transform().SetPosition({-8, 1.1f, 0.5f});
            break;
        case Move::ZoneDisabled: boxZone->GetComponent<Collider>()->SetEnabled(false); break;
        case Move::ZoneReenabled:
            boxZone->GetComponent<Collider>()->SetEnabled(false);
            Step(0.02);
            Heard(about);
            boxZone->GetComponent<Collider>()->SetEnabled(true);
            break;
        case Move::CratePartDestroyed: Destroy(crate->transform().Find("cratePart")->gameObject().GetComponent<Collider>()); break;
        case Move::CrateDestroyed: Destroy(crate); break;
    }
    Step(0.02);
    EXPECT_EQ(Heard(about), c.moveStep);
    Step(0.02);
    EXPECT_EQ(Heard(about), c.nextStep);
    Step(0.02, 10);
    const long long allocations = AllocationsOver(20);
    if (test::CountingAllocations()) {
        EXPECT_EQ(allocations, 0);
    }
}

// The crate, its part and the carrier's hold in the box zone, as the zone hears them.
const std::vector<std::string> kBoxZoneEnter = {"crate:E:boxZone", "boxZone:E:crate",     "crate:E:boxZone",
                                                "boxZone:E:cratePart", "carrier:E:boxZone", "boxZone:E:hold"};
const std::vector<std::string> kBoxZoneStay = {"crate:S:boxZone", "boxZone:S:crate",     "crate:S:boxZone",
                                               "boxZone:S:cratePart", "carrier:S:boxZone", "boxZone:S:hold"};

// The cart has two colliders, so it enters as two pairs. A disabled collider leaves silently, and so
// does a destroyed one, at the end of the frame it was destroyed in. A destroyed part of the crate's
// body rebuilds the body: the remaining box carries on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteadyTriggerMoveTest,
    ::testing::Values(
        MoveCase{"CartEntersTheBoxZone", Move::CartIn, "cart",
                 {"boxZone:E:cart", "cart:E:boxZone", "boxZone:E:cart", "cart:E:boxZone"},
                 {"boxZone:S:cart", "cart:S:boxZone", "boxZone:S:cart", "cart:S:boxZone"}},
        MoveCase{"WalkerLeavesTheSphereZone", Move::WalkerOut, "walker", {"sphereZone:X:walker", "walker:X:sphereZone"}, {}},
        MoveCase{"WalkerLeavesAndComesBack", Move::WalkerOutAndBack, "walker",
                 {"sphereZone:E:walker", "walker:E:sphereZone"}, {"sphereZone:S:walker", "walker:S:sphereZone"}},
        MoveCase{"ZoneDisabledWhileTheCrateIsInside", Move::ZoneDisabled, "boxZone", {}, {}},
        MoveCase{"ZoneEnabledAgainAroundTheCrate", Move::ZoneReenabled, "boxZone", kBoxZoneEnter, kBoxZoneStay},
        MoveCase{"CratePartDestroyedInsideTheZone", Move::CratePartDestroyed, "crate",
                 {"ground:t:crate", "crate:t:ground", "crate:p:ground", "boxZone:S:crate", "crate:S:boxZone", "crate:S:boxZone",
                  "crate:S:hold", "carrier:S:crate", "crate:S:hold"},
                 {"ground:t:crate", "crate:t:ground", "boxZone:S:crate", "crate:S:boxZone", "crate:S:hold", "carrier:S:crate"}},
        MoveCase{"CrateDestroyedInsideTheZone", Move::CrateDestroyed, "boxZone",
                 {"boxZone:S:crate", "crate:S:boxZone", "boxZone:S:cratePart", "crate:S:boxZone", "boxZone:S:hold", "carrier:S:boxZone"},
                 {"boxZone:S:hold", "carrier:S:boxZone"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
