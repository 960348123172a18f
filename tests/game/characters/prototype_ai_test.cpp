// The prototype characters: the state table, the side-view box's jump, sight cone and turning back at
// a wall, the rolling sphere's chase, and the test player bodies.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "game/characters/PrototypeAIs.h"
#include "tests/game/world/living_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::EnemyAI;
using State = game::EnemyAI::State;

namespace {

// Layer numbers, turned into masks as 1u << 11 for what a cone looks for and 1u << 8 for what
// blocks its view. Bodies built without a layer, such as Ground and Ledge, stay on 0 and belong to
// neither mask.
constexpr int kPlayerLayer = 11, kWallLayer = 8;

class PrototypeTest : public test::LivingTest {
protected:
    ScriptedInputBackend& in() { return *engine_->Get<InputModule>()->scripted(); }

    // A sight cone on a child of owner, facing along `facing`.
    static game::LineOfSight* Cone(GameObject& owner, const Vec3& facing, bool twoD) {
        GameObject* sensor = CreateGameObject(owner.name() + "/Cone", &owner.transform());
        // The child is off while the cone gets its radius, angle and masks, and goes on last, so
        // the cone starts working with its final settings.
        sensor->SetActive(false);
        sensor->transform().SetRotation(math::LookRotation(facing));
        auto* cone = sensor->AddComponent<game::LineOfSight>();
        cone->Use2DPhysics = twoD;
        cone->viewRadius = 8;
        // The full opening: a target may lie up to 45° to either side of `facing`.
        cone->viewAngle = 90;
        cone->targetMask = LayerMask(1u << kPlayerLayer);
        cone->obstacleMask = LayerMask(1u << kWallLayer);
        sensor->SetActive(true);
        return cone;
    }
    // A collider without a Rigidbody2D, so nothing here pushes it about: it serves as ground,
    // ledge, wall or a player that stands still.
    static GameObject* Box2D(const std::string& name, const Vec3& at, const Vec2& size, int layer = 0) {
        return test::Build(name, [&](GameObject& go) {
            go.SetLayer(layer);
            go.transform().SetPosition(at);
            go.AddComponent<BoxCollider2D>()->size = size;
        });
    }
};

// --- The state table ---

class Probe : public EnemyAI {
public:
    // One entry for each action done, in order, so a step that only changes the state leaves it
    // empty.
    std::vector<std::string> actions;

protected:
    void DoPatrol() override { actions.push_back("Patrol"); }
    void DoIdle() override { actions.push_back("Idle"); }
    void DoFollow() override { actions.push_back("Follow"); }
    void DoAttack() override { actions.push_back("Attack"); }
};

struct TableCase {
    State from;
    bool visible;
    float distance;
    State to;
    const char* action;  // "" when the step only changes the state
};

// Each row starts in one state, takes one step, and checks both the new state and what was done on
// the way.
class StateTableTest : public PrototypeTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(StateTableTest, EachStepChangesTheStateOrDoesItsAction) {
    const TableCase& c = GetParam();
    GameObject* target = CreateGameObject("Player");
    target->transform().SetPosition({c.distance, 0, 0});
    Probe* ai = nullptr;
    test::Build("Enemy", [&](GameObject& go) {
        ai = go.AddComponent<Probe>();
        // The rows at 1.9 and 2.1 lie just either side of this range.
        ai->attackRange = 2;
    });
    // A cone switched off keeps what it is told it sees.
    game::LineOfSight* cone = Cone(ai->gameObject(), {1, 0, 0}, false);
    cone->SetEnabled(false);
    if (c.visible) cone->visibleTargets = {target};
    ai->lineOfSight = cone;
    ai->currentState = c.from;
    // Exactly one step: a second would let the new state act. Idle with a visible target becomes
    // Follow with no action, and another step would add "Follow".
    Step(0.02);
    EXPECT_EQ(ai->currentState, c.to);
    EXPECT_EQ(ai->actions, c.action[0] ? std::vector<std::string>{c.action} : std::vector<std::string>{});
}

// Attack is reached only from Follow: a patrolling enemy that sees a target at distance 1, well
// within range, still goes to Follow first. Losing sight sends Follow and Attack to Patrol even at
// distance 1, not back to Idle.
INSTANTIATE_TEST_SUITE_P(
    Table, StateTableTest,
    ::testing::Values(TableCase{State::Idle, false, 5, State::Idle, "Idle"}, TableCase{State::Idle, true, 5, State::Follow, ""},
                      TableCase{State::Patrol, false, 5, State::Patrol, "Patrol"}, TableCase{State::Patrol, true, 1, State::Follow, ""},
                      TableCase{State::Follow, true, 5, State::Follow, "Follow"}, TableCase{State::Follow, true, 1.9f, State::Attack, ""},
                      TableCase{State::Follow, false, 1, State::Patrol, ""}, TableCase{State::Attack, true, 1.9f, State::Attack, "Attack"},
                      TableCase{State::Attack, true, 2.1f, State::Follow, ""}, TableCase{State::Attack, false, 1, State::Patrol, ""}));

// --- The side-view box ---

class BoxTest : public PrototypeTest {
protected:
    BoxTest() {
        Box2D("Ground", {0, -0.5f, 0}, {60, 1});
        box = test::Build("Box", [](GameObject& go) {
            go.transform().SetPosition({0, 0.5f, 0});
            go.AddComponent<BoxCollider2D>();
            auto* rb = go.AddComponent<Rigidbody2D>();
            // The cone is a child of the box, so a box that tipped over would tilt its line of
            // sight too.
            rb->SetConstraints(kFreezeRotationZ);
            go.AddComponent<game::RedBox2DAI>();
        });
        ai = box->GetComponent<game::RedBox2DAI>();
        ai->lineOfSight = Cone(*box, {1, 0, 0}, true);
        // Time to settle on the ground, whose top is at -0.5 + 0.5 = 0. The jump test reads a
        // cleared canJump as a jump, so the flag must be set before it begins.
        Step(0.02, 10);
    }
    GameObject* box = nullptr;
    game::RedBox2DAI* ai = nullptr;
};

TEST_F(BoxTest, SeesOnlyInsideItsConeInThePlaneAndNotThroughWalls) {
    // The pair at x = 3 brackets the half angle: y 3.3 is 2.8 above the cone, about 43° and seen;
    // y 3.7 is 3.2 above, about 47° and not seen.
    struct Case {
        Vec3 player;
        bool wall;
        bool seen;
    };
    // The cone looks along +x from (0, 0.5) with a half angle of 45° and a reach of 8.
    for (const Case c : {Case{{4, 2, 0}, false, true}, Case{{-4, 2, 0}, false, false}, Case{{3, 3.3f, 0}, false, true},
                         Case{{3, 3.7f, 0}, false, false}, Case{{7.5f, 0.5f, 0}, false, true}, Case{{9, 0.5f, 0}, false, false},
                         Case{{4, 0.5f, 0}, true, false}}) {
        // A case that saw its player has set the box moving, so place, speed and state go back to
        // the start. Idle matters most, since leaving it is what counts as seeing.
        box->transform().SetPosition({0, 0.5f, 0});
        box->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        ai->currentState = State::Idle;
        GameObject* player = Box2D("Player", c.player, {0.2f, 0.2f}, kPlayerLayer);
        // Spans x 1.8 to 2.2 and y -0.5 to 2.5, across the straight line from the cone to the
        // player at (4, 0.5).
        GameObject* wall = c.wall ? Box2D("Wall", {2, 1, 0}, {0.4f, 3}, kWallLayer) : nullptr;
        Step(0.02, 12);  // a search every 0.2 s
        EXPECT_EQ(ai->currentState != State::Idle, c.seen) << c.player.x << ", " << c.player.y << ", " << c.player.z;
        DestroyImmediate(player);
        if (wall) DestroyImmediate(wall);
        // Long enough for another search with nobody there, so the next case does not inherit this
        // one's target.
        Step(0.02, 12);
    }
}

TEST_F(BoxTest, FollowsAPlayerAboveByJumpingOnceUntilItTouchesDown) {
    Box2D("Ledge", {5, 1.5f, 0}, {4, 1});
    GameObject* player = Box2D("Player", {5, 2.8f, 0}, {0.6f, 1.6f}, kPlayerLayer);
    float highest = 0;
    bool jumped = false;
    // Stops on the very step that clears canJump, so the speed read below is that of the push
    // itself. The 0.6 s allowed also covers the wait for the cone's search.
    for (int i = 0; i < 30 && !jumped; ++i) {
        Step(0.02);
        jumped = !ai->canJump;
    }
    ASSERT_TRUE(jumped) << "state " << int(ai->currentState);
    EXPECT_EQ(ai->currentState, State::Follow);
    const float vy = box->GetComponent<Rigidbody2D>()->velocity().y;
    // 400 × 0.02 s / 1 kg gives 8 units a second, less what gravity takes; 6 leaves room for that.
    EXPECT_GT(vy, 6) << "a push of 400 on 1 kg for one step";
    for (int i = 0; i < 20; ++i) {
        Step(0.02);
        highest = std::max(highest, box->transform().position().y);
        EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, vy + 0.01f) << "no second push while in the air";
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_GT(box->transform().position().x, 1.0f);
    EXPECT_EQ(box->transform().localScale().x, 1.0f) << "faces the way it goes";
    // Out of sight it patrols to where it last saw the player; touching down lets it jump again.
    DestroyImmediate(player);
    bool landed = false;
    // Stops at the first touch, so the state is checked at the moment of landing.
    for (int i = 0; i < 100 && !landed; ++i) {
        Step(0.02);
        landed = ai->canJump;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(ai->currentState, State::Patrol);
    EXPECT_NEAR(ai->lastKnownPos.x, 5, 1e-3f);
}

TEST_F(BoxTest, PatrollingIntoAWallTurnsBackAndPicksAPointBehind) {
    Box2D("Wall", {2.5f, 1, 0}, {1, 3}, kWallLayer);
    ai->currentState = State::Patrol;
    // The goal lies beyond the wall, whose near face is at 2.5 - 0.5 = 2, so the box cannot reach
    // it and has to turn.
    ai->lastKnownPos = {6, 0.5f, 0};
    bool turned = false;
    float pointBehind = 0;
    for (int i = 0; i < 100 && !turned; ++i) {
        Step(0.02);
        turned = ai->lastKnownPos.x < 2;
        // Taken on the same step as the turn, to be compared with where the box stands then: from
        // x = 1.5 the new point would be -1.5.
        pointBehind = ai->lastKnownPos.x;
    }
    ASSERT_TRUE(turned);
    EXPECT_LT(box->transform().position().x, 2.0f) << "stopped by the wall";
    EXPECT_NEAR(pointBehind, box->transform().position().x - 3, 0.1f) << "a run of movementSpeed back";
    Step(0.02, 10);
    EXPECT_EQ(box->transform().localScale().x, -1.0f);
    EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().x, 0.0f);
}

TEST_F(BoxTest, AttacksWhenCloseAndSaysSo) {
    Box2D("Player", {1.2f, 0.5f, 0}, {0.6f, 1.6f}, kPlayerLayer);
    ai->attackRange = 2;
    test::LogCapture log;
    // The 0.4 s covers a search, then a step from Idle to Follow, one from Follow to Attack, and
    // further steps in which the attack is logged.
    Step(0.02, 20);
    EXPECT_EQ(ai->currentState, State::Attack);
    EXPECT_GT(log.Count("Pew Pew!"), 0);
}

// --- The rolling sphere and the test players ---

TEST_F(PrototypeTest, SphereRollsTowardsWhatItSeesAndAttacksWhenClose) {
    test::Build("Floor", [](GameObject& go) {
        go.transform().SetPosition({0, -0.5f, 0});
        go.AddComponent<BoxCollider>()->size = {40, 1, 40};
    });
    GameObject* sphere = test::Build("Sphere", [](GameObject& go) {
        go.transform().SetPosition({0, 0.5f, 0});
        go.AddComponent<SphereCollider>();
        // Without this, rolling would turn the child cone away from +z and the sphere would lose
        // its target.
        go.AddComponent<Rigidbody>()->SetFreezeRotation(true);
        auto* ai = go.AddComponent<game::RedSphereAI>();
        ai->attackRange = 1.5f;
    });
    auto* ai = sphere->GetComponent<game::RedSphereAI>();
    ai->lineOfSight = Cone(*sphere, {0, 0, 1}, false);
    test::Build("Player", [](GameObject& go) {
        go.SetLayer(kPlayerLayer);
        go.transform().SetPosition({0, 0.5f, 6});
        go.AddComponent<SphereCollider>()->radius = 0.4f;
    });
    Step(0.02, 15);
    EXPECT_EQ(ai->currentState, State::Follow);
    const float before = sphere->transform().position().z;
    Step(0.02, 10);
    // That is 0.6 units in ten steps, measured only once the sphere is already following.
    EXPECT_NEAR(sphere->transform().position().z - before, 10 * 0.02f * 3, 0.05f) << "step time × movementSpeed a step";
    // Another 2 s at 3 units a second is more than enough to close from 6 units to the 1.5 of
    // attackRange.
    Step(0.02, 100);
    EXPECT_EQ(ai->currentState, State::Attack);
    EXPECT_NEAR(ai->lastKnownPos.z, 6, 1e-3f);
}

TEST_F(PrototypeTest, TwoDPlayerRunsOnTheAxisAndJumpsOnlyAfterTouchingSomething) {
    Box2D("Ground", {0, -0.5f, 0}, {60, 1});
    GameObject* player = test::Build("Player", [](GameObject& go) {
        go.transform().SetPosition({0, 0.5f, 0});
        go.AddComponent<BoxCollider2D>();
        go.AddComponent<Rigidbody2D>()->SetConstraints(kFreezeRotationZ);
        go.AddComponent<game::PlayerMovement2D>();
    });
    auto* pm = player->GetComponent<game::PlayerMovement2D>();
    auto* rb = player->GetComponent<Rigidbody2D>();
    // Lets the body touch the ground first, as a jump needs a touch before it.
    Step(0.02, 10);
    in().PressKey(Key::D);
    Step(0.02, 40);
    EXPECT_NEAR(rb->velocity().x, 4, 0.05f);
    in().ReleaseKey(Key::D);
    in().PressKey(Key::Space);
    Step(0.02);
    in().ReleaseKey(Key::Space);
    // One more step after the key is up, so the push shows in the velocity and the flag.
    Step(0.02);
    EXPECT_FALSE(pm->canJump);
    EXPECT_GT(rb->velocity().y, 6);
    Step(0.02, 5);
    // Still rising here, so a second push would lift the speed above this value, while gravity
    // alone lowers it.
    const float vy = rb->velocity().y;
    in().PressKey(Key::Space);
    Step(0.02);
    in().ReleaseKey(Key::Space);
    Step(0.02);
    EXPECT_LT(rb->velocity().y, vy) << "no jump in the air";
    Step(0.02, 100);  // 8 units a second up: 1.6 s in the air
    EXPECT_TRUE(pm->canJump);
}

TEST_F(PrototypeTest, ThreeDPlayerMovesByStepTimeTimesSpeed) {
    GameObject* player = test::Build("Player", [](GameObject& go) {
        go.AddComponent<SphereCollider>();
        auto* rb = go.AddComponent<Rigidbody>();
        // Kinematic, so neither gravity nor a missing floor matters and the script alone moves it.
        rb->isKinematic = true;
        go.AddComponent<game::PlayerMovement>();
    });
    in().PressKey(Key::W);
    Step(0.02, 40);  // the axis reaches 1
    // Measured only after the axis has ramped up, so all ten steps are equal: 10 × 0.02 × 4 = 0.8
    // units.
    const Vec3 before = player->transform().position();
    Step(0.02, 10);
    EXPECT_NEAR(player->transform().position().z - before.z, 10 * 0.02f * 4, 0.01f);
    EXPECT_NEAR(player->transform().position().x, before.x, 1e-4f);
}

}  // namespace
