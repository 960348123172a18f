// The animation state machine: transitions on flags, looping and one-shot states, frame events, speed,
// and the state and frame written into another component's fields.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// What the animator drives, and what its frame events call.
class Puppet : public Behaviour {
public:
    float currentStateIndex = -1;
    int currentFrame = -1;
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Step() { calls.push_back("Step"); }
    static void Describe(TypeBuilder<Puppet>& t) {
        ENGINE_FIELD(t, currentStateIndex);
        ENGINE_FIELD(t, currentFrame);
        ENGINE_METHOD(t, Hit);
        ENGINE_METHOD(t, Step);
    }
};

class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() {
        RegisterEngineTypes();
        RegisterType<Puppet>("Puppet");
        GameObject* go = CreateGameObject("Hero");
        go->SetActive(false);
        puppet = go->AddComponent<Puppet>();
        anim = go->AddComponent<Animator>();
        anim->target = puppet;
        anim->parameters = {{"IsMoving", false}, {"AttackStarted", false}};
        anim->states = {{"Idle", 1, 10, true, "", {}},
                        {"Walk", 4, 8, true, "", {{0, "Step"}, {2, "Step"}}},
                        {"Attack", 3, 10, false, "Idle", {{1, "Hit"}}}};
        anim->transitions = {{"Idle", "Walk", {{"IsMoving", true}}},
                             {"Walk", "Idle", {{"IsMoving", false}}},
                             {"", "Attack", {{"AttackStarted", true}}}};
        go->SetActive(true);
    }
    Puppet* puppet = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, FlagsSwitchStatesAndFramesCountAtTheStatesRateIntoTheTarget) {
    Step(0.0625);
    EXPECT_EQ(anim->stateName(), "Idle");
    EXPECT_EQ(puppet->currentStateIndex, 0);
    anim->SetBool("IsMoving", true);
    // Walk at 8 a second: frames of 1/16 s make a new sprite frame every second frame, wrapping at 4.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
    for (int f : expected) {
        Step(0.0625);
        EXPECT_EQ(anim->stateName(), "Walk");
        EXPECT_EQ(puppet->currentFrame, f);
    }
    EXPECT_EQ(puppet->currentStateIndex, 1);
    // Frame events fire once on each frame they name, the wrap included: 0 on entry, 2, then 0 and 2 again.
    EXPECT_EQ(puppet->calls, (std::vector<std::string>{"Step", "Step", "Step"}));
    anim->SetBool("IsMoving", false);
    Step(0.0625);
    EXPECT_EQ(anim->stateName(), "Idle");
    EXPECT_EQ(puppet->currentFrame, 0);
}

TEST_F(AnimatorTest, AOneShotStateHoldsNoFrameTwiceAndGoesOnToItsNextState) {
    anim->SetBool("AttackStarted", true);
    Step(0.05);
    anim->SetBool("AttackStarted", false);
    EXPECT_EQ(anim->stateName(), "Attack");
    Step(0.05, 2);
    EXPECT_EQ(puppet->currentFrame, 1);
    EXPECT_EQ(puppet->calls, std::vector<std::string>{"Hit"});
    Step(0.05, 2);
    EXPECT_EQ(puppet->currentFrame, 2);
    Step(0.05, 2);
    EXPECT_EQ(anim->stateName(), "Idle");
    EXPECT_EQ(puppet->calls, std::vector<std::string>{"Hit"});
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndUnknownNamesWarnOnce) {
    anim->SetBool("IsMoving", true);
    anim->speed = 0;
    Step(0.1, 10);
    EXPECT_EQ(anim->stateName(), "Walk");
    EXPECT_EQ(puppet->currentFrame, 0);
    anim->speed = 2;
    Step(0.0625);
    EXPECT_EQ(puppet->currentFrame, 1);
    test::LogCapture warnings(LogLevel::Warning);
    anim->SetBool("IsFlying", true);
    anim->SetBool("IsFlying", true);
    EXPECT_FALSE(anim->GetBool("IsFlying"));
    anim->Play("Swim");
    EXPECT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(anim->stateName(), "Walk");
}

}  // namespace
