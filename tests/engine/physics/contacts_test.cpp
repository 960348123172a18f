// Trigger and collision notices: the pairing rule, the order, deactivation, contact points, broken hinges.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

test::CallLog g_log;

// Writes every physics notice as "receiver:Kind:other".
class Listener : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override { g_log.Add(name() + ":TriggerEnter:" + c.name()); }
    void OnTriggerStay(Collider& c) override { g_log.Add(name() + ":TriggerStay:" + c.name()); }
    void OnTriggerExit(Collider& c) override { g_log.Add(name() + ":TriggerExit:" + c.name()); }
    void OnCollisionEnter(const Collision& c) override {
        g_log.Add(name() + ":CollisionEnter:" + c.collider->name());
        lastContacts = c.contacts;
    }
    void OnCollisionExit(const Collision& c) override { g_log.Add(name() + ":CollisionExit:" + c.collider->name()); }
    void OnJointBreak(float force) override { g_log.Add(name() + ":JointBreak:" + std::to_string(int(force))); }
    std::vector<ContactPoint> lastContacts;
    static void Describe(TypeBuilder<Listener>&) {}
};

class ContactTest : public test::EngineTest {
protected:
    ContactTest() { g_log.Clear(); }
    // Only the calls of one kind.
    static std::vector<std::string> Only(const std::string& kind) {
        std::vector<std::string> out;
        for (auto& c : g_log.calls)
            if (c.find(":" + kind + ":") != std::string::npos) out.push_back(c);
        return out;
    }
};

enum class Side { Static, Kinematic, Dynamic, Controller };

struct PairCase {
    const char* name;
    Side trigger;  // what carries the trigger
    Side other;
    bool notifies;
};

GameObject* MakeSide(const std::string& name, Side side, bool trigger, const Vec3& at) {
    return test::Make(name, at, [&](GameObject& go) {
        go.AddComponent<Listener>();
        if (side == Side::Controller) {
            go.AddComponent<CharacterController>();
            return;
        }
        test::AddBox(go, {1, 1, 1}, trigger);
        if (side != Side::Static) {
            auto* rb = go.AddComponent<Rigidbody>();
            rb->isKinematic = side == Side::Kinematic;
            rb->useGravity = false;
        }
    });
}

class PairingRuleTest : public ContactTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairingRuleTest, TriggersNotifyOnlyWhenOneSideHasABodyOrController) {
    const PairCase& c = GetParam();
    MakeSide("t", c.trigger, true, {0, 0, 0});
    MakeSide("o", c.other, false, {0.5f, 0, 0});
    Step(0.02);
    if (c.notifies) {
        EXPECT_EQ(Only("TriggerEnter"), (std::vector<std::string>{"t:TriggerEnter:o", "o:TriggerEnter:t"}));
    } else {
        EXPECT_TRUE(Only("TriggerEnter").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PairingRuleTest,
                         ::testing::Values(PairCase{"StaticStatic", Side::Static, Side::Static, false},
                                           PairCase{"StaticKinematic", Side::Static, Side::Kinematic, true},
                                           PairCase{"StaticDynamic", Side::Static, Side::Dynamic, true},
                                           PairCase{"StaticController", Side::Static, Side::Controller, true},
                                           PairCase{"KinematicStatic", Side::Kinematic, Side::Static, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object into the zone of the placement test when its life cycle reaches the given call.
class Placer : public Behaviour {
public:
    int when = 0;  // 1 Awake, 2 Start
    void Awake() override {
        if (when == 1) transform().SetPosition({3, 0, 1});
    }
    void Start() override {
        if (when == 2) transform().SetPosition({3, 0, 1});
    }
    static void Describe(TypeBuilder<Placer>& t) { ENGINE_FIELD(t, when); }
};

enum class Placing { StartsInside, SetRightAfterLoad, SetInAwake, SetInStart, SetAfterAStep, TeleportedDisabled, ObjectReactivated };

struct PlacementCase {
    const char* name;
    Placing placing;
    const char* zone;      // the zone's collider
    bool walkerFirst;      // the walker is listed (and joins the world) before the zone
};

class ControllerPlacementTest : public ContactTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    ControllerPlacementTest() {
        RegisterEngineTypes();
        ENGINE_REGISTER(Listener);
        ENGINE_REGISTER(Placer);
    }
};

// A player placed by game code before physics has seen it (at a scene's start, at a respawn) still
// gets the enter of the zone it stands in, in the first physics step, once.
TEST_P(ControllerPlacementTest, EntersTheZoneItIsPlacedInAtTheFirstStep) {
    const PlacementCase& c = GetParam();
    const bool inside = c.placing == Placing::StartsInside;
    const int when = c.placing == Placing::SetInAwake ? 1 : c.placing == Placing::SetInStart ? 2 : 0;
    const std::string zone = std::string(R"({"name": "Zone", "components": [)") + c.zone + R"(, {"type": "Listener"}]})";
    const std::string walker = std::string(R"({"name": "Walker", "position": )") + (inside ? "[2, 0, 0]" : "[100, 0, 0]") +
                               R"(, "components": [{"type": "CharacterController"}, {"type": "Listener"}, {"type": "Placer", "when": )" +
                               std::to_string(when) + "}]}";
    LoadSceneText("Placement", R"({"objects": [)" + (c.walkerFirst ? walker + "," + zone : zone + "," + walker) + "]}");
    GameObject* w = Find("Walker");
    auto* cc = w->GetComponent<CharacterController>();
    switch (c.placing) {
        case Placing::SetRightAfterLoad: w->transform().SetPosition({3, 0, 1}); break;
        case Placing::SetAfterAStep:
            Step(0.025);
            w->transform().SetPosition({3, 0, 1});
            break;
        case Placing::TeleportedDisabled:
            cc->SetEnabled(false);
            w->transform().SetPosition({3, 0, 1});
            cc->SetEnabled(true);
            break;
        case Placing::ObjectReactivated:
            w->SetActive(false);
            w->transform().SetPosition({3, 0, 1});
            w->SetActive(true);
            break;
        default: break;
    }
    ASSERT_TRUE(Only("TriggerEnter").empty());
    Step(0.025);  // holds one fixed step
    std::vector<std::string> enters = Only("TriggerEnter");
    std::sort(enters.begin(), enters.end());  // in the order the two joined, which the case varies
    EXPECT_EQ(enters, (std::vector<std::string>{"Walker:TriggerEnter:Zone", "Zone:TriggerEnter:Walker"}));
    Step(0.025, 2);
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
    EXPECT_TRUE(Only("TriggerExit").empty());
}

constexpr const char* kSphereZone = R"({"type": "SphereCollider", "radius": 20, "isTrigger": true})";
constexpr const char* kBoxZone = R"({"type": "BoxCollider", "size": [40, 40, 40], "isTrigger": true})";
constexpr const char* kCarriedZone =
    R"({"type": "BoxCollider", "size": [40, 40, 40], "isTrigger": true}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false})";

INSTANTIATE_TEST_SUITE_P(Cases, ControllerPlacementTest,
                         ::testing::Values(PlacementCase{"StartsInside", Placing::StartsInside, kSphereZone, false},
                                           PlacementCase{"StartsInsideListedFirst", Placing::StartsInside, kBoxZone, true},
                                           PlacementCase{"SetRightAfterLoad", Placing::SetRightAfterLoad, kBoxZone, false},
                                           PlacementCase{"SetRightAfterLoadListedFirst", Placing::SetRightAfterLoad, kSphereZone, true},
                                           PlacementCase{"SetInAwake", Placing::SetInAwake, kSphereZone, false},
                                           PlacementCase{"SetInAwakeListedFirst", Placing::SetInAwake, kBoxZone, true},
                                           PlacementCase{"SetInStart", Placing::SetInStart, kBoxZone, false},
                                           PlacementCase{"SetInStartZoneOnABody", Placing::SetInStart, kCarriedZone, false},
                                           PlacementCase{"StartsInsideZoneOnABody", Placing::StartsInside, kCarriedZone, true},
                                           PlacementCase{"SetAfterAStep", Placing::SetAfterAStep, kSphereZone, false},
                                           PlacementCase{"TeleportedDisabled", Placing::TeleportedDisabled, kBoxZone, false},
                                           PlacementCase{"ObjectReactivated", Placing::ObjectReactivated, kSphereZone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, KinematicBodyPassingThroughATriggerGetsEnterStayExit) {
    MakeSide("zone", Side::Static, true, {0, 0, 0});
    GameObject* mover = MakeSide("mover", Side::Kinematic, false, {-3, 0, 0});
    auto* rb = mover->GetComponent<Rigidbody>();
    for (int i = 0; i < 12; ++i) {
        rb->MovePosition(rb->position() + Vec3(0.5f, 0, 0));
        Step(0.02);
    }
    std::vector<std::string> zone;
    for (auto& c : g_log.calls)
        if (c.rfind("zone:", 0) == 0 && (zone.empty() || zone.back() != c)) zone.push_back(c);
    EXPECT_EQ(zone, (std::vector<std::string>{"zone:TriggerEnter:mover", "zone:TriggerStay:mover", "zone:TriggerExit:mover"}));
    EXPECT_EQ(Only("TriggerExit"), (std::vector<std::string>{"zone:TriggerExit:mover", "mover:TriggerExit:zone"}));
}

TEST_F(ContactTest, DeactivatedInsideATriggerLeavesWithoutExitAndReentersWhenBack) {
    MakeSide("zone", Side::Static, true, {0, 0, 0});
    GameObject* body = MakeSide("body", Side::Kinematic, false, {0, 0, 0});
    Step(0.02);
    ASSERT_EQ(Only("TriggerEnter").size(), 2u);
    g_log.Clear();
    body->SetActive(false);
    Step(0.02, 3);
    EXPECT_TRUE(Only("TriggerExit").empty());
    EXPECT_TRUE(g_log.calls.empty());
    body->SetActive(true);
    Step(0.02);
    EXPECT_EQ(Only("TriggerEnter"), (std::vector<std::string>{"zone:TriggerEnter:body", "body:TriggerEnter:zone"}));
}

TEST_F(ContactTest, NoticesComeInTheOrderTheCollidersJoined) {
    MakeSide("zoneA", Side::Static, true, {0, 0, 0});
    MakeSide("zoneB", Side::Static, true, {0, 0, 0});
    MakeSide("body", Side::Kinematic, false, {0, 0, 0});
    Step(0.02);
    EXPECT_EQ(Only("TriggerEnter"), (std::vector<std::string>{"zoneA:TriggerEnter:body", "body:TriggerEnter:zoneA",
                                                              "zoneB:TriggerEnter:body", "body:TriggerEnter:zoneB"}));
}

TEST_F(ContactTest, ADisabledColliderLeavesSilentlyAndDisabledBehavioursHearNothing) {
    MakeSide("zone", Side::Static, true, {0, 0, 0});
    GameObject* body = MakeSide("body", Side::Kinematic, false, {0, 0, 0});
    body->GetComponent<Listener>()->SetEnabled(false);
    Step(0.02);
    EXPECT_EQ(Only("TriggerEnter"), (std::vector<std::string>{"zone:TriggerEnter:body"}));
    g_log.Clear();
    body->GetComponent<Collider>()->SetEnabled(false);
    Step(0.02);
    EXPECT_TRUE(g_log.calls.empty());
}

TEST_F(ContactTest, FallingBodyCollidesWithGroundWithContactPointsThenLeaves) {
    test::Make("ground", {0, -0.5f, 0}, [](GameObject& go) {
        go.AddComponent<Listener>();
        test::AddBox(go, {10, 1, 10});
    });
    GameObject* crate = test::Make("crate", {0, 1, 0}, [](GameObject& go) {
        go.AddComponent<Listener>();
        test::AddBox(go, {1, 1, 1});
        go.AddComponent<Rigidbody>();
    });
    Step(0.02, 50);
    ASSERT_EQ(Only("CollisionEnter"), (std::vector<std::string>{"ground:CollisionEnter:crate", "crate:CollisionEnter:ground"}));
    const auto& contacts = crate->GetComponent<Listener>()->lastContacts;
    ASSERT_FALSE(contacts.empty());
    for (const ContactPoint& c : contacts) {
        EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
        EXPECT_VEC_NEAR(c.normal, Vec3(0, 1, 0), 1e-3f);  // from the ground towards the crate
        EXPECT_EQ(c.otherCollider->name(), "ground");
    }
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    crate->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Step(0.02, 10);
    EXPECT_EQ(Only("CollisionExit"), (std::vector<std::string>{"ground:CollisionExit:crate", "crate:CollisionExit:ground"}));
}

TEST_F(ContactTest, HingeBreaksWhenItsLoadReachesTheBreakForce) {
    auto makeDoor = [](const std::string& name, float x, float breakForce) {
        return test::Make(name, {x, 0, 0}, [&](GameObject& go) {
            go.AddComponent<Listener>();
            test::AddBox(go, {1, 0.2f, 1});
            go.AddComponent<Rigidbody>()->mass = 2;  // carries 2 × 9.81 N
            auto* h = go.AddComponent<HingeJoint>();
            h->anchor = {0, 0, 0.5f};
            h->axis = {1, 0, 0};
            h->breakForce = breakForce;
        });
    };
    GameObject* weak = makeDoor("weak", 0, 5);
    GameObject* strong = makeDoor("strong", 5, 1000);
    Step(0.02);
    EXPECT_EQ(Only("JointBreak"), (std::vector<std::string>{"weak:JointBreak:5"}));
    EXPECT_EQ(weak->GetComponent<HingeJoint>(), nullptr);  // destroyed with the frame's update phase
    ASSERT_NE(strong->GetComponent<HingeJoint>(), nullptr);
    Step(0.02, 30);
    EXPECT_LT(weak->transform().position().y, -0.5f);     // falls freely
    EXPECT_GT(strong->transform().position().y, -0.7f);   // swings about its hinge, 0.5 from the centre
    EXPECT_EQ(Only("JointBreak").size(), 1u);
}

}  // namespace
