// The trigger-volume members that act on enabling, after a wait or at start, the call-list members,
// and the particle switches' values.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/scene/scene_file.h"
#include "game/world/ConstantForce.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;

namespace {

// Small JSON worlds are loaded, objects or components in them are switched on and off, and the
// tests read back the active flags, enabled flags, parents and particle values that result. Waits
// and start calls need Step to advance time; plain enabling acts at once. Root compares names over
// the active scene's root objects whatever their active state, so it also reaches objects that are
// switched off, which Find passes over. It returns nullptr when no root has the name, and the
// first test takes that as proof of destruction.
GameObject* Root(const char* name) {
    for (GameObject* r : SceneManager::GetActiveScene().rootObjects())
        if (r->name() == name) return r;
    return nullptr;
}

class ActivationMembersTest : public test::WorldTest {};

TEST_F(ActivationMembersTest, AppearDisappearActsOnEveryEnablingAndCanDestroy) {
    LoadWorld(R"({"name": "A", "active": false}, {"name": "B"}, {"name": "C"},
                 {"name": "Switch", "components": [{"type": "AppearDisappear", "toappear": [{"ref": "A"}], "tohide": [{"ref": "B"}]}]},
                 {"name": "Breaker", "active": false, "components": [{"type": "AppearDisappear", "tohide": [{"ref": "C"}], "DestroyHideObjects": true}]})");
    EXPECT_TRUE(Root("A")->activeSelf());  // on loading, enabled
    EXPECT_FALSE(Root("B")->activeSelf());
    // A is put back off by hand, so finding it on again can come from nothing but the second
    // enabling of Switch.
    Root("A")->SetActive(false);
    Root("Switch")->SetActive(false);
    Root("Switch")->SetActive(true);
    EXPECT_TRUE(Root("A")->activeSelf());
    Root("Breaker")->SetActive(true);
    // A hidden C would still be found by Root, so nullptr after this step means it was destroyed
    // and not just switched off.
    Step(kFrame);
    EXPECT_EQ(Root("C"), nullptr);
}

TEST_F(ActivationMembersTest, EnablingAgainRestartsOneWaitAndAddsAnotherToTheOther) {
    LoadWorld(R"({"name": "A", "active": false}, {"name": "Force", "components": [{"type": "ConstantForce", "enabled": false}]},
                 {"name": "Later", "components": [{"type": "WaitAppearDisappear", "Seconds": 1, "toappear": [{"ref": "A"}]}]},
                 {"name": "Twice", "components": [{"type": "WaitEnableDisable", "Seconds": 1, "toappear": [{"ref": "Force", "type": "ConstantForce"}]}]})");
    auto* force = Find("Force")->GetComponent<game::ConstantForce>();
    auto toggle = [](const char* name) {
        // The wait is the one component these objects list in the JSON, so it is the last in the
        // list. Switching the component and not the object keeps the object active throughout.
        auto* c = Find(name)->components().back().get();
        c->SetEnabled(false);
        c->SetEnabled(true);
    };
    Step(kFrame, 20);  // half a second in, both are enabled again
    toggle("Later");
    toggle("Twice");
    // Twenty frames are 0.5 s, so the waits begun on loading are due at 1 s and those begun by the
    // toggle at 1.5 s. At 1.05 s just the waits from loading can have ended.
    Step(kFrame, 22);  // 1.05 s: the first wait of each has run out
    EXPECT_FALSE(Root("A")->activeSelf());  // restarted: not yet
    EXPECT_TRUE(force->enabled());          // the first wait went on
    // Switched off by hand, so that finding it on at 1.55 s proves a second wait ended at 1.5 s.
    force->SetEnabled(false);
    Step(kFrame, 20);  // 1.55 s
    EXPECT_TRUE(Root("A")->activeSelf());
    EXPECT_TRUE(force->enabled());  // the second wait
}

TEST_F(ActivationMembersTest, EnableDisableSwitchesEachListOnEveryEnabling) {
    // The three parts start in the opposite state to the one expected, and Switch loads inactive,
    // so the checks fail if a list is skipped.
    LoadWorld(R"({"name": "Parts", "components": [{"type": "ConstantForce", "enabled": false}, {"type": "BoxCollider"},
                     {"type": "MeshRenderer", "enabled": false}]},
                 {"name": "Switch", "active": false, "components": [{"type": "EnableDisable",
                     "toappear": [{"ref": "Parts", "type": "ConstantForce"}], "hideCollider": [{"ref": "Parts"}],
                     "enableRenderer": [{"ref": "Parts"}]}]})");
    GameObject* parts = Find("Parts");
    Root("Switch")->SetActive(true);
    EXPECT_TRUE(parts->GetComponent<game::ConstantForce>()->enabled());
    EXPECT_FALSE(parts->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(parts->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(ActivationMembersTest, CallListsRunOnEnableAndDisable) {
    // The enable calls are a list of lists whose first entry is empty; the calls in the second
    // must still run. B starts inactive, and Mover must still be able to refer to it.
    LoadWorld(R"({"name": "A"}, {"name": "B", "active": false},
                 {"name": "Calls", "components": [{"type": "CallFunctionOnEnable",
                     "_onEnableFunctions": [[], [{"target": {"ref": "B"}, "call": "SetActive", "arg": true},
                                                 {"target": {"ref": "A"}, "call": "SetActive", "arg": false}]],
                     "_onDisableFunctions": [[{"target": {"ref": "A"}, "call": "SetActive", "arg": true}]]}]},
                 {"name": "Mover", "components": [{"type": "SetNewParent", "Object": {"ref": "B"}, "NewParent": {"ref": "A"}}]})");
    Step(kFrame);  // the start calls
    EXPECT_FALSE(Root("A")->activeSelf());
    EXPECT_TRUE(Find("A/B") == nullptr);  // under A, which is off
    Root("Calls")->SetActive(false);
    EXPECT_TRUE(Root("A")->activeSelf());
    // The path resolves again once A is on, which takes both the disable call and B's earlier move
    // under A.
    EXPECT_NE(Find("A/B"), nullptr);
}

TEST_F(ActivationMembersTest, TheCheckerRefusesACallToNothingInACallList) {
    // The target exists, so the unknown call name is the single problem to report. The text is
    // checked without loading a scene.
    auto problems = scene_file::Check("level.json", R"({"objects": [{"name": "A"}, {"name": "Calls", "components": [{"type": "TriggerCallFunction",
        "_onTriggerEnterFunctions": [[{"target": {"ref": "A"}, "call": "Explode"}]]}]}]})");
    // Asserted, not expected, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(R"(object "Calls", field "TriggerCallFunction._onTriggerEnterFunctions")"), std::string::npos) << problems[0];
}

TEST_F(ActivationMembersTest, ParticleSwitchesSetGradientsAndMirrorWhileInside) {
    // Field sits 50 units up, well clear of the trigger of radius 2 at the origin, so the switches
    // must reach it through their references.
    LoadWorld(R"({"name": "Field", "position": [0, 50, 0], "components": [{"type": "ParticleSystem"}, {"type": "ParticleRenderer"}]},
                 {"name": "Trigger", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2},
                     {"type": "TriggerParticleGradient", "particleSystem": {"ref": "Field"}, "FixedGradientMode": true,
                      "NewGradient": {"colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": [0, 0, 1], "time": 1}]}},
                     {"type": "TriggerFlipParticella", "ps": {"ref": "Field"}}]})");
    auto* ps = Find("Field")->GetComponent<ParticleSystem>();
    auto* renderer = Find("Field")->GetComponent<ParticleRenderer>();
    MovePlayer({0, 0, 0});
    EXPECT_EQ(ps->main.startColor.mode, MinMaxGradient::Mode::RandomColor);
    EXPECT_EQ(ps->main.startColor.gradient.mode, GradientMode::Fixed);
    EXPECT_EQ(ps->main.startColor.gradient.colorKeys.size(), 2u);
    EXPECT_EQ(renderer->flip, Vec3(1, 0, 0));
    // At 30 units the player is outside the radius of 2: the flip is undone while the gradient
    // stays.
    MovePlayer({30, 0, 0});
    EXPECT_EQ(renderer->flip, Vec3(0, 0, 0));
    EXPECT_EQ(ps->main.startColor.mode, MinMaxGradient::Mode::RandomColor);  // one-way
}

}  // namespace
