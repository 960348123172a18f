// The person controller: walking and running relative to the camera, turning, grounding, jumping,
// attacking with a cooldown, and the flags reaching the animator.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/PersonController.h"
#include "tests/game/player/player_fixture.h"
#include "tests/game/world/living_fixture.h"

using namespace engine;

namespace {

// Drives a person controller with simulated keys on a floor and checks its movement, flags and
// animator. The fixture builds the camera, the floor and the person in code, then lets the person
// settle, so each test starts grounded. Input is read as the clock steps, so a test presses a key,
// steps, and only then looks at the flags, the body or the animator state. A key stays down until
// it is released, which makes the releases part of each scenario.
class PersonTest : public test::PlayerTest {
protected:
    PersonTest() {
        camera = test::MainCamera({0, 3, -10});
        test::Build("Floor", [](GameObject& go) {
            // The box is 1 high, so a centre at -0.5 puts the floor's surface at y = 0.
            go.transform().SetPosition({0, -0.5f, 0});
            go.AddComponent<BoxCollider>()->size = {60, 1, 60};
        });
        person = test::Build("Person", [](GameObject& go) {
            // A capsule 2 high centred at y = 1 has its lowest point at 0, right on the floor.
            // That half height is also the ground distance of 1 expected later.
            go.transform().SetPosition({0, 1.0f, 0});
            auto* cap = go.AddComponent<CapsuleCollider>();
            cap->height = 2;
            cap->radius = 0.4f;
            // Keeps the physics from tipping the upright capsule over.
            go.AddComponent<Rigidbody>()->SetFreezeRotation(true);
            // The person's only child, which the attack test fetches as child 0.
            GameObject* hit = CreateGameObject("Person/Hit", &go.transform());
            auto* box = hit->AddComponent<BoxCollider>();
            box->isTrigger = true;
            // The hit area starts switched off, so finding it enabled later proves that the
            // attack's frame event ran.
            box->SetEnabled(false);
            auto* anim = go.AddComponent<Animator>();
            // The names have to match those the controller writes and the transitions below read.
            anim->parameters = {{"AttackStarted"}, {"IsGrounded"}, {"IsMoving"}, {"IsRunning"}, {"JumpStarted"}};
            anim->states = {{"Idle"}, {"Walk", 4, 8}, {"Attack", 2, 10, false, "Idle", {{1, "StartAttack"}}}};
            anim->transitions = {{"", "Attack", {{"AttackStarted", true}}},
                                 {"Idle", "Walk", {{"IsMoving", true}}},
                                 {"Walk", "Idle", {{"IsMoving", false}}}};
            // The person is still inactive here, so these references and the jump speed are in
            // place before the component is activated.
            auto* pc = go.AddComponent<game::PersonPlayerController>();
            pc->modelAnimator = anim;
            pc->attackCollider = box;
            pc->jumpVelocity = 4;
        });
        pc = person->GetComponent<game::PersonPlayerController>();
        Step(0.02, 10);  // settles on the floor
    }
    Camera* camera = nullptr;
    GameObject* person = nullptr;
    game::PersonPlayerController* pc = nullptr;
};

TEST_F(PersonTest, WalksAlongTheCamerasHeadingTurnsToItAndRunsWithShift) {
    EXPECT_TRUE(pc->IsGrounded());
    EXPECT_NEAR(pc->distToGround, 1.0f, 0.05f);
    // Fixed steps of 0.02 s move walkSpeed / 10 = 0.2 each at full axis.
    struct Case {
        float cameraYaw;
        Key key;
        bool run;
        Vec3 direction;
    };
    // A camera yaw of 90 turns forward to +x, so W moves along +x; at -90 the camera's right
    // points to +z, so D moves along +z.
    for (const Case c : {Case{0, Key::D, false, {1, 0, 0}}, Case{90, Key::W, false, {1, 0, 0}}, Case{90, Key::W, true, {1, 0, 0}},
                         Case{-90, Key::D, false, {0, 0, 1}}}) {
        // The camera also looks 20 degrees down, yet the expected directions are level: its pitch
        // must not leak into the move.
        camera->transform().SetEulerAngles({20, c.cameraYaw, 0});
        if (c.run) in().PressKey(Key::LeftShift);
        in().PressKey(c.key);
        Step(0.02, 30);  // the axis eases up to 1 within a few frames
        const Vec3 before = person->transform().position();
        Step(0.02, 10);
        const Vec3 moved = person->transform().position() - before;
        // Ten steps of 0.2 cover 2 units walking, and ten of 0.3 cover 3 units running.
        EXPECT_NEAR(glm::length(moved), (c.run ? 0.3f : 0.2f) * 10, 0.05f) << c.cameraYaw;
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-3f) << c.cameraYaw;
        EXPECT_NEAR(glm::dot(person->transform().forward(), c.direction), 1.0f, 1e-3f) << "turned to the move";
        EXPECT_TRUE(pc->IsMoving());
        EXPECT_EQ(pc->IsRunning(), c.run);
        EXPECT_EQ(pc->modelAnimator->stateName(), "Walk");
        EXPECT_TRUE(pc->modelAnimator->GetBool("IsMoving"));
        in().ReleaseKey(c.key);
        in().ReleaseKey(Key::LeftShift);
        // Gives the eased axis time to fall back to 0, so that the next case does not start with
        // movement left over from this one.
        Step(0.02, 30);
        EXPECT_FALSE(pc->IsMoving());
    }
}

TEST_F(PersonTest, JumpsOnlyFromTheGround) {
    in().PressKey(Key::Space);
    Step(0.02);
    in().ReleaseKey(Key::Space);
    EXPECT_TRUE(pc->JumpStarted());
    // The tolerance leaves room for the gravity of the step in which the jump starts.
    EXPECT_NEAR(pc->rb->velocity().y, 4, 0.3f);
    Step(0.02, 10);
    EXPECT_FALSE(pc->IsGrounded());
    const float vy = pc->rb->velocity().y;
    in().PressKey(Key::Space);
    Step(0.02);
    in().ReleaseKey(Key::Space);
    // The flag reports the key press even in the air, so it is not proof of a jump; the falling
    // upward speed below is.
    EXPECT_TRUE(pc->JumpStarted());
    EXPECT_LT(pc->rb->velocity().y, vy) << "no second jump in the air";
    Step(0.02, 100);
    EXPECT_TRUE(pc->IsGrounded());
}

TEST_F(PersonTest, AttackStartsOnFire1ThenWaitsOutItsCooldownAndItsAnimationSwitchesTheHitOn) {
    auto* hit = person->transform().GetChild(0)->gameObject().GetComponent<BoxCollider>();
    in().PressKey(Key::LeftControl);
    Step(0.02);
    in().ReleaseKey(Key::LeftControl);
    EXPECT_TRUE(pc->AttackStarted());
    // The timer is set in the same step as the press and still holds the full cooldown.
    EXPECT_FLOAT_EQ(pc->attackTimer, 0.2f);
    Step(0.02);
    EXPECT_FALSE(pc->AttackStarted());
    EXPECT_EQ(pc->modelAnimator->stateName(), "Attack");
    Step(0.02, 5);
    EXPECT_TRUE(hit->enabled()) << "the attack's frame event";
    // The attack state has a single event, StartAttack, so the test ends the attack itself.
    pc->EndAttack();
    // Within the cooldown a press starts nothing; after it, one does.
    in().PressKey(Key::LeftControl);
    // About 0.14 seconds have passed since the first press, less than the cooldown of 0.2.
    Step(0.02);
    in().ReleaseKey(Key::LeftControl);
    EXPECT_FALSE(pc->AttackStarted());
    // Ten more steps add 0.2 seconds, which puts the next press well past the cooldown.
    Step(0.02, 10);
    in().PressKey(Key::LeftControl);
    Step(0.02);
    EXPECT_TRUE(pc->AttackStarted());
}

}  // namespace
