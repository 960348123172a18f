// Every trigger volume's filter: a collider that fails it (another tag, or another layer for the
// layer-tested members) changes nothing, on entry or on exit; the player then does.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/world/ConstantForce.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;

namespace {

// Gives "name:on " or "name:off ", so several results can be joined into one string and compared
// at once. An object that cannot be found reads as off, the same as an inactive one, so a misspelt
// name shows up only as a probe that does not change.
std::string On(const char* name) {
    GameObject* go = Find(name);
    if (!go) {  // inactive objects are not found by name: look under the roots' children
        // The walk does not stop at a match, so with duplicate names the last one would count. The
        // names in this world are unique, and c0 and s0 sit directly under a root, which is as
        // deep as this search is meant to go.
        for (GameObject* r : SceneManager::GetActiveScene().rootObjects())
            if (r->name() == name) go = r;
            else if (Transform* t = r->transform().Find(name)) go = &t->gameObject();
    }
    // activeSelf is the object's own flag, so a child under an inactive parent can still read as
    // on.
    return std::string(name) + (go && go->activeSelf() ? ":on " : ":off ");
}

// A single snapshot for all members that switch objects. As authored it reads "A:on B:off c0:off
// s0:on ", so one object of each kind can change either way. The first child of each container is
// enough for the loop members, because a loop switches that one at once.
std::string Objects() { return On("A") + On("B") + On("c0") + On("s0"); }
// The component starts disabled but its object stays active, which is what lets Find reach it.
std::string Enabled() { return Find("Force")->GetComponent<game::ConstantForce>()->enabled() ? "force on" : "force off"; }
ParticleSystem* Field() { return Find("Field")->GetComponent<ParticleSystem>(); }
MeshRenderer* FilterProp() { return Find("Prop")->GetComponent<MeshRenderer>(); }

// One row for each member under test. The probe's text is only compared with itself before and
// after, so its format is free as long as the two states give different strings.
struct FilterCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Pasted into a JSON array after the trigger's collider. It may hold several components
    // separated by commas, but no comma at either end.
    std::string components;  // the member (and anything it needs on its own object)
    bool byLayer;            // the intruder is tagged "Player" but on another layer (else untagged on "Player")
    // Called several times during a test, and must look its object up afresh on each call: the
    // table is built once, while each test loads a world of its own.
    std::function<std::string()> probe;
    // GoogleTest finds this by argument type and prints the name instead of a dump of the struct's
    // bytes.
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

// A local static is built on the first call and lives until the program ends, so returning a
// reference is sound. A new member needs a row here whose probe changes when the player enters.
const std::vector<FilterCase>& FilterCases() {
    static const std::vector<FilterCase> cases = {
        {"TriggerAppearDisappear", R"({"type": "TriggerAppearDisappear", "toappear": [{"ref": "B"}], "tohide": [{"ref": "A"}]})", false, Objects},
        {"TriggerAppearLoop", R"({"type": "TriggerAppearLoop", "containers": [{"ref": "Box"}]})", false, Objects},
        {"TriggerHideLoop", R"({"type": "TriggerHideLoop", "containers": [{"ref": "Shown"}]})", false, Objects},
        {"TriggerAppearDisappearInOut", R"({"type": "TriggerAppearDisappearInOut", "InsideColliderTrue": [{"ref": "B"}], "OutsideColliderTrue": [{"ref": "A"}]})",
         false, Objects},
        {"TriggerAppearDisappearInOutLoop",
         R"({"type": "TriggerAppearDisappearInOutLoop", "InsideColliderTrue": [{"ref": "Box"}], "OutsideColliderTrue": [{"ref": "Shown"}]})", false,
         Objects},
        {"TriggerEnableDisable", R"({"type": "TriggerEnableDisable", "toappear": [{"ref": "Force", "type": "ConstantForce"}]})", false, Enabled},
        {"TriggerEnableDisableInOut", R"({"type": "TriggerEnableDisableInOut", "EnteringCollider": [{"ref": "Force", "type": "ConstantForce"}]})", false,
         Enabled},
        {"TriggerEnableTorque", R"({"type": "ConstantForce", "enabled": false}, {"type": "TriggerEnableTorque"})", false,
         [] { return Find("Set/Trigger")->GetComponent<game::ConstantForce>()->enabled() ? "torque on" : "torque off"; }},
        {"TriggerCallFunction",
         R"({"type": "TriggerCallFunction", "_desiredTag": "Player", "_onTriggerEnterFunctions": [[{"target": {"ref": "A"}, "call": "SetActive", "arg": false}]],
             "_onTriggerExitFunctions": [[{"target": {"ref": "B"}, "call": "SetActive", "arg": true}]]})",
         false, Objects},
        {"TriggerSetParent", R"({"type": "TriggerSetParent", "desiredTag": "Player", "Object": {"ref": "A"}, "NewParent": {"ref": "Home"}})", false,
         [] { return Find("A")->transform().parent() ? "under Home" : "at the root"; }},
        {"ChangeTagOnTrigger", R"({"type": "ChangeTagOnTrigger", "TargetTag": "Player", "NewTag": "Respawn", "ChangeOwnTagInstead": true})", false,
         [] { return Find("Set/Trigger")->tag(); }},
        {"CheckMultipleTriggers", R"({"type": "CheckMultipleTriggers", "ActivateAfterTriggers": {"ref": "B"}})", false, Objects},
        {"TriggerParticleEmission", R"({"type": "TriggerParticleEmission", "ToDisable": [{"ref": "Field"}]})", false,
         [] { return Field()->emission.enabled ? "emitting" : "not emitting"; }},
        {"TriggerParticleEmissionInOut", R"({"type": "TriggerParticleEmissionInOut", "ActiveOutside": [{"ref": "Field"}]})", false,
         [] { return Field()->emission.enabled ? "emitting" : "not emitting"; }},
        {"TriggerParticleGradient", R"({"type": "TriggerParticleGradient", "particleSystem": {"ref": "Field"}})", false,
         [] { return std::to_string(int(Field()->main.startColor.mode)); }},
        {"TriggerFlipParticella", R"({"type": "TriggerFlipParticella", "ps": {"ref": "Field"}})", true,
         [] { return std::to_string(Find("Field")->GetComponent<ParticleRenderer>()->flip.x); }},
        {"TriggerTextureSwitch", R"({"type": "MeshRenderer", "materials": ["materials/Pillar.json"]},
                                    {"type": "TriggerTextureSwitch", "TriggerLayer": 11, "SwitchTexture": "art/level0/hill_yellow.png"})",
         true,
         [] {
             // Textures are compared by path, and a missing one reads as "none", so that the probe
             // always has a string to return.
             auto t = Find("Set/Trigger")->GetComponent<MeshRenderer>()->material()->mainTexture();
             return t ? t->path() : std::string("none");
         }},
        {"TriggerRendererOnOff", R"({"type": "TriggerRendererOnOff", "renderers": [{"ref": "Prop"}]})", false,
         [] { return FilterProp()->enabled() ? "shown" : "hidden"; }},
        {"SetMaterialInOut", R"({"type": "SetMaterialInOut", "TargetRenderer": {"ref": "Prop"}, "InsideMaterial": "materials/Ground.json",
                                 "OutsideMaterial": "materials/Pillar.json"})",
         false, [] { return FilterProp()->sharedMaterial()->path(); }},
        {"SetRenderQueueInOut", R"({"type": "SetRenderQueueInOut", "TargetRenderer": {"ref": "Prop"}, "OutsideQueue": 2000})", false,
         [] { return std::to_string(FilterProp()->material()->renderQueue()); }},
        {"TriggerMaterialPropertyLerp", R"({"type": "TriggerMaterialPropertyLerp", "rend": [{"ref": "Prop"}], "Seconds": 0.1})", false,
         [] { return std::to_string(FilterProp()->material()->GetFloat("_DissolveAmount")); }},
    };
    return cases;
}

class TriggerFilterTest : public test::WorldTest, public ::testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override {
        const FilterCase& c = GetParam();
        // The intruder is wrong in just one respect. For a layer-tested member it has the right
        // tag, for the others the right layer, so a member that tested the wrong property would
        // let it in and fail the test.
        const std::string intruder = c.byLayer ? R"("tag": "Player", "layer": "Default")" : R"("layer": "Player")";
        // The trigger has radius 2 at the origin and the intruder waits at x = -30, well outside.
        // Being kinematic and free of gravity, the intruder stays where Move puts it. Trigger is
        // the only child of Set, so for CheckMultipleTriggers the first touch is also the last one
        // needed.
        LoadWorld(R"({"name": "A"}, {"name": "B", "active": false}, {"name": "Home", "position": [0, 50, 0]},
                     {"name": "Box", "children": [{"name": "c0", "active": false}, {"name": "c1", "active": false}]},
                     {"name": "Shown", "children": [{"name": "s0"}, {"name": "s1"}]},
                     {"name": "Force", "components": [{"type": "ConstantForce", "enabled": false}]},
                     {"name": "Field", "position": [0, 50, 0], "components": [{"type": "ParticleSystem"}, {"type": "ParticleRenderer"}]},
                     {"name": "Prop", "components": [{"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]},
                     {"name": "Intruder", )" + intruder + R"(, "position": [-30, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
                         {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
                     {"name": "Set", "children": [{"name": "Trigger", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}, )" +
                  c.components + "]}]}");
        // One frame passes before the test body, so the starting value is read from a world that
        // is already running.
        Step(kFrame);
    }
    // Jumps to the new place and then runs the frames in which the overlap is noticed. The object
    // must be active, since Find does not see inactive ones.
    void Move(const char* name, Vec3 to, int frames) {
        Find(name)->transform().SetPosition(to);
        Step(kFrame, frames);
    }
};

TEST_P(TriggerFilterTest, OnlyThePlayerCounts) {
    const FilterCase& c = GetParam();
    // Taken before anything moves; all three later checks compare with this value.
    const std::string before = c.probe();
    // At 0.025 s a frame, 8 frames are 0.2 s, longer than the 0.1 s fade given to
    // TriggerMaterialPropertyLerp, so a wrongly started effect has time to show.
    Move("Intruder", {0, 0, 0}, 8);
    EXPECT_EQ(c.probe(), before) << "after the intruder came in";
    Move("Intruder", {-30, 0, 0}, 8);
    EXPECT_EQ(c.probe(), before) << "after the intruder left";
    MovePlayer({0, 0, 0}, 8);
    // Without this check a member that does nothing at all would pass the two above.
    EXPECT_NE(c.probe(), before) << "the player changes it";
}

// The lambda names each test after its row, as in
// Members/TriggerFilterTest.OnlyThePlayerCounts/TriggerAppearLoop, so one member can be run alone
// with a filter.
INSTANTIATE_TEST_SUITE_P(Members, TriggerFilterTest, ::testing::ValuesIn(FilterCases()), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
