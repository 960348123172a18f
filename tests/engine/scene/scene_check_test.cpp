// Authoring rules of component types: found beside Describe, a base's before a derived type's, run on
// every object of a checked file (inactive ones too), reported with file, object path and field.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/scene/scene_file.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class Gate : public Behaviour {
public:
    float width = 1;
    Ref<GameObject> hinge;
    static void Describe(TypeBuilder<Gate>& t) {
        ENGINE_FIELD(t, width);
        ENGINE_FIELD(t, hinge);
    }
    static void CheckAuthoring(const Gate& g, SceneCheckReport& report) {
        if (g.width <= 0) report.Problem("width", "must be positive");
        report.Require(g.hinge, "hinge");
    }
};

// Inherits Gate's rules and adds one; a type without rules of its own keeps its base's once.
class LockedGate : public Gate {
public:
    std::string key;
    static void Describe(TypeBuilder<LockedGate>& t) { ENGINE_FIELD(t, key); }
    static void CheckAuthoring(const LockedGate& g, SceneCheckReport& report) {
        if (g.key.empty()) report.Problem("key", "names no key");
    }
};
class PlainGate : public Gate {};

class SceneCheckTest : public test::EngineTest {
protected:
    SceneCheckTest() {
        ENGINE_REGISTER(Gate);
        ENGINE_REGISTER_DERIVED(LockedGate, Gate);
        ENGINE_REGISTER_DERIVED(PlainGate, Gate);
    }
};

TEST_F(SceneCheckTest, ReportsEveryBrokenRuleWithFileObjectPathAndField) {
    auto problems = scene_file::Check("gates.json", R"({"objects": [
        {"name": "Fine", "components": [{"type": "Gate", "hinge": {"ref": "Fine"}}]},
        {"name": "Yard", "active": false, "children": [
            {"name": "Narrow", "components": [{"type": "Gate", "width": 0}]},
            {"name": "Locked", "components": [{"type": "LockedGate", "hinge": {"ref": "Fine"}}]},
            {"name": "Plain", "components": [{"type": "PlainGate", "width": -1, "hinge": {"ref": "Fine"}}]}]}]})");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            R"(gates.json: object "Yard/Narrow", field "Gate.width": must be positive)",
                            R"(gates.json: object "Yard/Narrow", field "Gate.hinge": a required reference is missing)",
                            R"(gates.json: object "Yard/Locked", field "LockedGate.key": names no key)",
                            R"(gates.json: object "Yard/Plain", field "PlainGate.width": must be positive)",
                        }));
}

TEST_F(SceneCheckTest, AFileThatDoesNotLoadReportsOnlyWhyAndLeavesNothingBehind) {
    const char* broken = R"({"objects": [{"name": "Narrow", "components": [{"type": "Gate", "width": 0}]},
                                         {"name": "Bad", "components": [{"type": "Gate", "hinge": {"ref": "Nowhere"}}]}]})";
    auto problems = scene_file::Check("gates.json", broken);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("reference to nothing"), std::string::npos) << problems[0];
    EXPECT_EQ(Find("Narrow"), nullptr);
    // Loading a scene does not apply the rules: they belong to the checker.
    LoadSceneText("Loaded", R"({"objects": [{"name": "Narrow", "components": [{"type": "Gate", "width": 0}]}]})");
    EXPECT_NE(Find("Narrow"), nullptr);
}

}  // namespace
