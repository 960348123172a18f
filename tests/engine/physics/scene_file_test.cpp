// Physics components in scene files: their field tables, references between them, and clones.
#include <gtest/gtest.h>

#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Loads physics components from JSON and checks them twice: by reading their fields back and by
// casting rays at the shapes they put in the world. This small behaviour adds a layer mask field
// of a test's own, written in the file as a list of layer names. The fixture registers it along
// with the engine's types, which has to happen before any text that names them is loaded or
// checked. The other tests feed faulty fields to the checker and clone a body to see that settings
// are copied but motion is not shared.
struct Sensor : Behaviour {
    LayerMask targets;
    static void Describe(TypeBuilder<Sensor>& t) { ENGINE_FIELD(t, targets); }
};

class PhysicsSceneTest : public test::EngineTest {
protected:
    // Runs before each test body, so the type names used in the JSON are already known when it is
    // read.
    PhysicsSceneTest() {
        RegisterEngineTypes();
        ENGINE_REGISTER(Sensor);
    }
};

TEST_F(PhysicsSceneTest, SceneFileBuildsCollidersBodiesAndJoints) {
    // Lid's hinge refers to Frame's body by object name and component type, and Zone gives its
    // layer and targets by name, so loading has to resolve all of these.
    LoadSceneText("phys", R"({"objects": [
      {"name": "Frame", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Lid", "position": [0, 4, 0], "components": [
        {"type": "BoxCollider", "size": [2, 0.2, 2], "center": [0, -0.1, 0]},
        {"type": "Rigidbody", "mass": 3, "constraints": 112},
        {"type": "HingeJoint", "connectedBody": {"ref": "Frame", "type": "Rigidbody"}, "axis": [0, 0, 1], "breakForce": 1e30}]},
      {"name": "Zone", "layer": "Triggers", "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true},
                                                           {"type": "Sensor", "targets": ["Player", "NPC"]}]},
      {"name": "Pillar", "position": [10, 0, 0], "components": [{"type": "CapsuleCollider", "height": 4, "radius": 1, "direction": 1}]},
      {"name": "Walker", "position": [20, 1, 0], "components": [{"type": "CharacterController", "slopeLimit": 30, "stepOffset": 0.2}]}
    ]})");
    GameObject* lid = Find("Lid");
    ASSERT_NE(lid, nullptr);
    auto* rb = lid->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 3);
    EXPECT_TRUE(rb->freezeRotation());
    auto* hinge = lid->GetComponent<HingeJoint>();
    // Compares pointers: the reference must lead to the very body on Frame, not to an equal one.
    EXPECT_EQ(hinge->connectedBody.get(), Find("Frame")->GetComponent<Rigidbody>());
    EXPECT_EQ(Find("Zone")->GetComponent<Sensor>()->targets.value, LayerMask::GetMask({"Player", "NPC"}).value);
    EXPECT_EQ(Find("Walker")->GetComponent<CharacterController>()->slopeLimit, 30);
    // The shapes are in the world as described.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit, 20, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Pillar");
    // The capsule stands along y with a full height of 4, caps included, so centred on y = 0 its
    // top is at 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Frame");
    // At x = 0.8 the ray passes Frame, which ends at 0.5, and lands on Lid, which reaches 1. Lid's
    // top is 4 - 0.1 + 0.2 / 2 = 4.0, so the collider's centre offset must have been read too.
    ASSERT_TRUE(Physics::Raycast({0.8f, 10, 0}, {0, -1, 0}, hit, 20, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Lid");
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    // The hinge holds the lid against gravity.
    Step(0.02, 25);
    // Falling freely for these 25 steps would drop the lid by about 1.28, far beyond the
    // tolerance.
    EXPECT_NEAR(lid->transform().position().y, 4.0f, 0.05f);
}

TEST_F(PhysicsSceneTest, BadPhysicsFieldsAreRejectedWithTheirPath) {
    // Returns the first problem, or an empty string if there is none, in which case the searches
    // below fail as they should.
    auto check = [](const std::string& json) {
        auto problems = scene_file::Check("bad.json", json);
        return problems.empty() ? std::string() : problems.front();
    };
    // A single number where size needs a vector; the message has to name both the component and
    // the field.
    std::string p = check(R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": 3}]}]})");
    EXPECT_NE(p.find("BoxCollider.size"), std::string::npos) << p;
    p = check(R"({"objects": [{"name": "A", "components": [{"type": "Sensor", "targets": ["Nowhere"]}]}]})");
    EXPECT_NE(p.find("Nowhere"), std::string::npos) << p;
    // The mesh path has the right form but must lead to a file, and the message has to name the
    // one not found.
    p = check(R"({"objects": [{"name": "A", "components": [{"type": "MeshCollider", "mesh": "meshes/none.obj"}]}]})");
    EXPECT_NE(p.find("none.obj"), std::string::npos) << p;
}

TEST_F(PhysicsSceneTest, ClonedBodyIsAnIndependentBody) {
    GameObject* crate = test::Make("crate", {0, 5, 0}, [](GameObject& go) {
        test::AddBox(go, {1, 1, 1});
        // Also tests the copying: a clone that lost this setting would fall about 5 units in the
        // second simulated below.
        go.AddComponent<Rigidbody>()->useGravity = false;
    });
    GameObject* copy = Instantiate(*crate, Vec3(3, 5, 0), Quat(1, 0, 0, 0));
    // Only the copy is set moving. One second at speed 1 takes it to z = 1, while the crate must
    // stay put, which it would not if the two shared a body.
    copy->GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    Step(0.02, 50);
    EXPECT_VEC_NEAR(crate->transform().position(), Vec3(0, 5, 0), 1e-4f);
    EXPECT_VEC_NEAR(copy->transform().position(), Vec3(3, 5, 1), 1e-3f);
    EXPECT_FALSE(copy->GetComponent<Rigidbody>()->useGravity);
}

}  // namespace
