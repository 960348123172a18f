// The physics helpers and random pickers: props pushed harder by the player or by the mask, a held
// body freed by the player's bump, the throw on enabling, and random materials and meshes.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/world/ForceOnStart.h"
#include "game/world/RandomMaterial.h"
#include "game/world/SwitchKinematicOnCollision.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;

namespace {

// Checks components that push, free or throw rigid bodies, and those that pick a random material
// or mesh. The push tests run the same bump twice, without and with the component, and compare the
// prop's resulting speed and spin, so no absolute speeds are needed. The other tests load one
// scene and look at the body, or load it many times and collect what was drawn. The random
// generator is seeded before each test and not between loads, so repeated loads within a test go
// on drawing from the same sequence.
class PhysicsHelpersTest : public test::WorldTest {
protected:
    PhysicsHelpersTest() { Random::InitState(99); }
    static Rigidbody* Body(const std::string& name) { return Find(name)->GetComponent<Rigidbody>(); }
};

// A prop floating at the origin and a body of the given tag thrown at it from the west.
std::string Bump(const std::string& tag, const std::string& propComponents) {
    // The prop's extra components go straight after its rigid body, so a non-empty text must begin
    // with a comma. The ball is kinematic and is moved by the test, unless the test frees it
    // first.
    return R"({"name": "Prop", "position": [0, 5, 0], "components": [{"type": "BoxCollider"},
                {"type": "Rigidbody", "useGravity": false, "mass": 1})" + propComponents + R"(]},
              {"name": "Ball", "tag": ")" + tag + R"(", "position": [-3, 5, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
                {"type": "Rigidbody", "useGravity": false, "mass": 1, "isKinematic": true}]})";
}

struct PushCase {
    const char* name;
    const char* tag;
    const char* component;
    bool harder;  // than a prop without the component
};

class PushTest : public PhysicsHelpersTest, public ::testing::WithParamInterface<PushCase> {
protected:
    // The prop's speed along +x and its spin, a second after the bump.
    std::pair<float, float> Hit(const std::string& components) {
        LoadWorld(Bump(GetParam().tag, components) + R"(, {"name": "Maschera", "position": [30, 30, 30]})");
        // Forty steps of 0.02 seconds. The ball advances 0.25 each time from x = -3, so after the
        // eleventh move it is at most at -0.25 and has met the prop at the origin.
        for (int k = 0; k < 40; ++k) {
            GameObject* ball = Find("Ball");
            ball->GetComponent<Rigidbody>()->MovePosition(ball->transform().position() + Vec3(0.25f, 0, 0));
            Step(0.02);
            // Taken far back so that it does not go on pushing the prop. It keeps advancing, but
            // the remaining 29 moves add only 7.25 to -30, so it does not come near again.
            if (k == 10) ball->transform().SetPosition(Vec3(-30, 5, 0));  // out of the way again
        }
        return {Body("Prop")->velocity().x, glm::length(Body("Prop")->angularVelocity())};
    }
};

TEST_P(PushTest, ThePropIsPushedAwayHarderOnlyByTheBodyItWaitsFor) {
    // The baseline comes from the same scene and the same ball, so a difference between the two
    // runs is due to the component.
    const auto plain = Hit("");
    const auto pushed = Hit(std::string(", ") + GetParam().component);
    // Without this, a ball that missed the prop would let the "not harder" case pass with two
    // zeros.
    ASSERT_GT(plain.first, 0.0f);
    if (GetParam().harder) {
        EXPECT_GT(pushed.first, plain.first + 1.0f);
    } else {
        // Both speed and spin must match the baseline, so a stray torque would be noticed as well
        // as a stray force.
        EXPECT_NEAR(pushed.first, plain.first, 1e-3f);
        EXPECT_NEAR(pushed.second, plain.second, 1e-3f);
    }
}

// The first reacts to the Player tag and the second to an object's name. That is why the ball
// tagged NPC leaves the first without effect but sets off the second, whose TargetName is Ball.
const char* kMultiply = R"({"type": "MultiplyCollisionForce", "forceMultiplier": 200, "torqueMultiplier": 2})";
const char* kTarget = R"({"type": "MultiplyTargetCollisionForce", "TargetName": "Ball", "forceMultiplier": 200})";

INSTANTIATE_TEST_SUITE_P(Pushes, PushTest,
                         ::testing::Values(PushCase{"the_player", "Player", kMultiply, true},
                                           PushCase{"anyone_else", "NPC", kMultiply, false},
                                           PushCase{"the_named_object", "NPC", kTarget, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsHelpersTest, ThePlayersBumpSetsAHeldBodyFreeForGood) {
    LoadWorld(Bump("NPC", R"(, {"type": "SwitchKinematicOnCollision"})"));
    // The usual roles are swapped: the prop is held in place and the ball flies freely. At 8 per
    // second it could cover 4.8 units in the 30 steps, enough to cross the gap of 3.
    Body("Prop")->SetKinematic(true);
    Find("Ball")->GetComponent<Rigidbody>()->SetKinematic(false);
    Body("Ball")->SetVelocity(Vec3(8, 0, 0));
    Step(0.02, 30);
    EXPECT_TRUE(Body("Prop")->isKinematic);  // not the player
    // The component must still be waiting after the wrong body has touched it, or the second half
    // would prove nothing.
    ASSERT_NE(Find("Prop")->GetComponent<game::SwitchKinematicOnCollision>(), nullptr);

    Find("Ball")->SetTag("Player");
    // The first bump has changed the ball's place and speed, so both are set again for an equal
    // second throw.
    Find("Ball")->transform().SetPosition(Vec3(-3, 5, 0));
    Body("Ball")->SetVelocity(Vec3(8, 0, 0));
    Step(0.02, 30);
    EXPECT_FALSE(Body("Prop")->isKinematic);
    // The component removes itself once it has done its work, so later bumps find nothing left to
    // switch.
    EXPECT_EQ(Find("Prop")->GetComponent<game::SwitchKinematicOnCollision>(), nullptr);
}

TEST_F(PhysicsHelpersTest, EnablingThrowsTheBodyInItsOwnAxesWithDrawsFromTheRanges) {
    // Equal ends make a range a fixed value, so only the y impulse varies. Zero torque, no gravity
    // and no angular drag leave the impulse as the only thing that sets the velocity.
    LoadWorld(R"({"name": "Thrown", "position": [0, 5, 0], "rotation": [0, 90, 0], "components": [{"type": "BoxCollider"},
                   {"type": "Rigidbody", "useGravity": false, "mass": 2, "angularDrag": 0},
                   {"type": "ForceOnStart", "RangeX": [4, 4], "RangeY": [1, 3], "RangeZ": [0, 0],
                    "TorqueX": [0, 0], "TorqueY": [0, 0], "TorqueZ": [0, 0]}]})");
    auto* force = Find("Thrown")->GetComponent<game::ForceOnStart>();
    Step(0.02);
    EXPECT_FLOAT_EQ(force->impulseVector.x, 4);
    EXPECT_GE(force->impulseVector.y, 1);
    EXPECT_LE(force->impulseVector.y, 3);
    // Impulse over mass, turned by the body's quarter turn: its x is the world's -z.
    EXPECT_VEC_NEAR(Body("Thrown")->velocity(), Vec3(0, force->impulseVector.y / 2, -2), 1e-3f);
    std::set<float> ys;
    GameObject* thrown = Find("Thrown");
    // Each switch off and on makes a new draw. The value is read with no step in between, so the
    // draw has to happen during activation itself.
    for (int k = 0; k < 10; ++k) {
        thrown->SetActive(false);
        thrown->SetActive(true);
        ys.insert(force->impulseVector.y);
    }
    // Some repeats are tolerated; a component that drew only once would leave a single value.
    EXPECT_GT(ys.size(), 5u);
}

TEST_F(PhysicsHelpersTest, RandomPickersDrawFromTheWholeList) {
    std::set<std::string> materials, targets, meshes;
    // Thirty loads make it very unlikely that one of two or three equally likely entries is never
    // drawn, and the fixed seed makes the outcome repeatable.
    for (int k = 0; k < 30; ++k) {
        LoadWorld(R"({"name": "Thing", "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                        {"type": "MeshRenderer", "materials": ["materials/Ground.json"]},
                        {"type": "RandomMaterialTarget", "materials": ["materials/Pillar.json", "materials/Ground.json"]},
                        {"type": "RandomMeshArray", "meshes": ["builtin/Quad", "builtin/Sphere", "builtin/Plane"]}]},
                     {"name": "Other", "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"}, {"type": "MeshRenderer"},
                        {"type": "RandomMaterial", "targetRenderer": {"ref": "Other", "type": "MeshRenderer"},
                         "materials": ["materials/Ground.json", "materials/Pillar.json"]}]})");
        Step(kFrame);
        targets.insert(Find("Thing")->GetComponent<MeshRenderer>()->sharedMaterial()->path());
        // The cube the object starts with is not in the list, so a picker that did nothing would
        // show up as a single wrong path.
        meshes.insert(Find("Thing")->GetComponent<MeshFilter>()->mesh->path());
        materials.insert(Find("Other")->GetComponent<MeshRenderer>()->sharedMaterial()->path());
    }
    EXPECT_EQ(targets.size(), 2u);
    EXPECT_EQ(meshes.size(), 3u);
    EXPECT_EQ(materials.size(), 2u);  // the last one of the list included
}

}  // namespace
