// Scene files, templates, cloning and scene loading.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/gradient.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/src/scene/lifecycle.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Turns scene text into live objects and checks the result: fields, references, event lists,
// clones, templates, scene changes and the refusal of broken text. The Door component writes its
// Awake and Start calls to one shared log, which the fixture clears for each test, so the order of
// calls can be compared as a list of strings. Tests that build text directly see a refusal as an
// exception. Tests that go through the scene manager register named sources, request a load and
// then step frames, because a requested load takes effect only at the end of a frame.
test::CallLog g_sceneLog;

// Carries a described field for each kind of value the tests write: number, text, list, object
// reference, component reference, event list, structure and list of structures.
class Door : public Behaviour {
public:
    float speed = 2.5f;
    // Left out of Describe, so scene text has no field of this name; it changes only through Open
    // and OpenBy and shows which event calls ran.
    int opens = 0;
    std::string label = "door";
    std::vector<int> codes;
    Ref<GameObject> hinge;
    Ref<Door> twin;
    EventList onOpen;
    Gradient glow;
    std::vector<GradientColorKey> paints;
    void Awake() override { g_sceneLog.Add(name() + ".Awake"); }
    void Start() override { g_sceneLog.Add(name() + ".Start"); }
    void Open() { ++opens; }
    void OpenBy(int n) { opens += n; }
    static void Describe(TypeBuilder<Door>& t) {
        ENGINE_FIELD(t, speed);
        ENGINE_FIELD(t, label);
        ENGINE_FIELD(t, codes);
        ENGINE_FIELD(t, hinge);
        ENGINE_FIELD(t, twin);
        ENGINE_FIELD(t, onOpen);
        ENGINE_FIELD(t, glow);
        ENGINE_FIELD(t, paints);
        // Event lists call operations by the names given here: "OpenBy" in a file finds this
        // method, while "Slam" in the broken cases is refused because Door describes no such
        // operation.
        ENGINE_METHOD(t, Open);
        ENGINE_METHOD(t, OpenBy);
    }
};

class SceneFileTest : public test::EngineTest {
protected:
    // Hands the fixtures directory to the engine, since the template test names
    // prefabs/test_door.json and no test here supplies its text.
    SceneFileTest() : EngineTest(GW_TEST_FIXTURES_DIR) {
        // Must come before any text naming "Door" is built, or the type would be refused as
        // unknown, as "Nope" is below.
        ENGINE_REGISTER(Door);
        g_sceneLog.Clear();
    }
    // Builds at once into the active scene, without the wait for the end of the frame, and lets
    // SceneFileError reach the caller. The broken cases compare the error's file with the name
    // "test.json" passed here.
    std::vector<GameObject*> BuildText(const std::string& json) {
        return scene_file::Build("test.json", json, SceneManager::GetActiveScene());
    }
};

// The two doors point at each other, and Left names Right before Right appears in the text, so
// references can resolve only once the whole file is known. Left's twin gives no "type" while
// Right's does, and both forms must find the Door. The second event call targets a plain object
// instead of a component.
const char* kTwoDoors = R"({"objects": [
  {"name": "Left", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player", "layer": "Player",
   "components": [{"type": "Door", "speed": 4, "codes": [1, 2, 3], "twin": {"ref": "Right"},
                   "hinge": {"ref": "Left/Hinge"},
                   "onOpen": [{"target": {"ref": "Right", "type": "Door"}, "call": "OpenBy", "arg": 2},
                              {"target": {"ref": "Left/Hinge"}, "call": "SetActive", "arg": false}]}],
   "children": [{"name": "Hinge"}]},
  {"name": "Right", "active": false, "components": [{"type": "Door", "twin": {"ref": "Left", "type": "Door"}}]}
]})";

TEST_F(SceneFileTest, BuildsObjectsFieldsReferencesAndEventLists) {
    LoadSceneText("doors", kTwoDoors);
    GameObject* left = Find("Left");
    ASSERT_NE(left, nullptr);
    auto* door = left->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->speed, 4.0f);
    EXPECT_EQ(door->label, "door");  // default kept
    EXPECT_EQ(door->codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(left->tag(), "Player");
    // The file gives the layer by name; the object holds its number.
    EXPECT_EQ(left->layer(), 11);
    EXPECT_NEAR(left->transform().position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(left->transform().forward().x, 1.0f, 1e-5f);  // yaw 90 faces +x
    EXPECT_EQ(door->hinge.get(), Find("Left/Hinge"));
    EXPECT_EQ(Find("Right"), nullptr);  // inactive objects are not found
    // Find skips the inactive Right, so the reference from Left is the way to reach it.
    Door* right = door->twin.get();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->twin.get(), door);
    EXPECT_FALSE(right->gameObject().activeInHierarchy());
    // Runs both calls of the list: OpenBy with 2 takes Right's count from 0 to 2 although Right is
    // inactive, and SetActive with false switches the hinge off.
    door->onOpen.Invoke();
    EXPECT_EQ(right->opens, 2);
    EXPECT_FALSE(door->hinge->activeSelf());
    // Creation of the inactive door has not happened.
    EXPECT_EQ(g_sceneLog.calls, (std::vector<std::string>{"Left.Awake"}));
}

// One text that must be refused, with the place the error must name. Path and field are compared
// whole, the problem only as a part of the message. Both are empty when the text fails as JSON,
// before any object is known.
struct BrokenSceneCase {
    const char* name;
    const char* json;
    const char* objectPath;
    const char* field;
    const char* problem;  // part of the message
};

// Inherits the scene fixture so that each case runs with Door registered.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenSceneCase> {};

TEST_P(BrokenSceneTest, IsRefusedNamingFileObjectAndField) {
    const BrokenSceneCase& c = GetParam();
    // Taken before the build so the last check can show that a refusal halfway through leaves no
    // half-built objects in the scene.
    size_t before = Engine::Current().lifecycle().objectCount();
    try {
        BuildText(c.json);
        // FAIL returns from the test, so the count below is checked only after a refusal.
        FAIL() << "accepted a broken scene";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.file, "test.json");
        EXPECT_EQ(e.objectPath, c.objectPath);
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos);
    }
    EXPECT_EQ(Engine::Current().lifecycle().objectCount(), before);  // nothing left behind
}

// The generator at the end turns each case's name into part of the test's name, so names must be
// unique and use only letters, digits and underscores. In the two overflow cases 1e400 is beyond a
// double's range, so the text is refused while parsing and no object or field is named.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenSceneTest,
    ::testing::Values(
        BrokenSceneCase{"unknown_component", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
                   "A/B", "components", "unknown component type \"Nope\""},
        BrokenSceneCase{"unknown_field", R"({"objects":[{"name":"A","components":[{"type":"Door","sped":1}]}]})", "A", "Door.sped",
                   "unknown field"},
        BrokenSceneCase{"wrong_type", R"({"objects":[{"name":"A","components":[{"type":"Door","speed":"fast"}]}]})", "A", "Door.speed",
                   "expected a number"},
        BrokenSceneCase{"wrong_element", R"({"objects":[{"name":"A","components":[{"type":"Door","codes":[1,"x"]}]}]})", "A",
                   "Door.codes", "expected a whole number"},
        // Structures are named as an author reads them, not by the compiler's codes for them.
        BrokenSceneCase{"unknown_structure_member", R"({"objects":[{"name":"A","components":[{"type":"Door","glow":{"colourKeys":[]}}]}]})",
                   "A", "Door.glow", "unknown member \"colourKeys\" of Gradient"},
        BrokenSceneCase{"unknown_member_in_a_list",
                   R"({"objects":[{"name":"A","components":[{"type":"Door","paints":[{"time":0},{"tint":1}]}]}]})", "A", "Door.paints",
                   "unknown member \"tint\" of GradientColorKey"},
        BrokenSceneCase{"dangling_reference", R"({"objects":[{"name":"A","components":[{"type":"Door","hinge":{"ref":"A/Missing"}}]}]})",
                   "A", "Door.hinge", "reference to nothing"},
        BrokenSceneCase{"reference_without_component",
                   R"({"objects":[{"name":"A","components":[{"type":"Door","twin":{"ref":"B"}}]},{"name":"B"}]})", "A", "Door.twin",
                   "reference to nothing"},
        BrokenSceneCase{"unknown_operation",
                   R"({"objects":[{"name":"A","components":[{"type":"Door","onOpen":[{"target":{"ref":"A","type":"Door"},"call":"Slam"}]}]}]})",
                   "A", "Door.onOpen", "no operation \"Slam\""},
        BrokenSceneCase{"unknown_tag", R"({"objects":[{"name":"A","tag":"Nobody"}]})", "A", "tag", "unknown tag"},
        BrokenSceneCase{"unknown_key", R"({"objects":[{"name":"A","colour":1}]})", "A", "colour", "unknown key"},
        BrokenSceneCase{"missing_template", R"({"objects":[{"name":"A","template":"prefabs/none.json"}]})", "A", "template",
                   "file not found"},
        BrokenSceneCase{"not_json", R"({"objects":[)", "", "", "not valid JSON"},
        BrokenSceneCase{"number_overflow", R"({"objects":[{"name":"A","components":[{"type":"Door","speed":1e400}]}]})", "", "",
                   "number overflow"},
        BrokenSceneCase{"integer_overflow", R"({"objects":[{"name":"A","components":[{"type":"Door","codes":[1e400]}]}]})", "", "",
                   "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting beyond what any scene needs is refused with the path where it went too deep, instead of
// running the stack out.
TEST_F(SceneFileTest, ChildrenNestedThousandsDeepAreRefused) {
    // Far past the limit of 100. Each level opens an object and its children list, and the second
    // loop closes them in pairs, so the text itself is valid JSON and only its depth can be
    // refused.
    const int depth = 20000;
    std::string json = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) json += R"({"name":"N","children":[)";
    for (int i = 0; i < depth; ++i) json += "]}";
    json += "]}";
    size_t before = Engine::Current().lifecycle().objectCount();
    try {
        BuildText(json);
        FAIL() << "accepted the nesting";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.field, "children");
        // The path stops at the hundredth object: 100 names "N" are joined by 99 slashes.
        EXPECT_EQ(std::count(e.objectPath.begin(), e.objectPath.end(), '/'), 99) << e.objectPath.substr(0, 40);
        EXPECT_NE(e.problem.find("100 deep"), std::string::npos) << e.problem;
    }
    EXPECT_EQ(Engine::Current().lifecycle().objectCount(), before);
}

// The other side of the limit: the hundredth object has a children list too, but it is empty, so
// nothing lies at level 101.
TEST_F(SceneFileTest, NestingAHundredDeepStillLoads) {
    std::string json = R"({"objects":[)";
    for (int i = 0; i < 100; ++i) json += R"({"name":"N","children":[)";
    for (int i = 0; i < 100; ++i) json += "]}";
    json += "]}";
    EXPECT_NO_THROW(BuildText(json));
}

TEST_F(SceneFileTest, CloneCopiesFieldsAndRemapsReferencesInsideTheTree) {
    LoadSceneText("doors", kTwoDoors);
    GameObject* left = Find("Left");
    // Drops the Awake logged by the load, so the next check sees only the clone's. The copy logs
    // as "Left" because it keeps the original's name.
    g_sceneLog.Clear();
    GameObject* copy = Instantiate(*left, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(g_sceneLog.calls, (std::vector<std::string>{"Left.Awake"}));  // creation ran inside the clone call
    auto* d = copy->GetComponent<Door>();
    auto* orig = left->GetComponent<Door>();
    EXPECT_FLOAT_EQ(d->speed, 4.0f);
    EXPECT_EQ(d->codes, orig->codes);
    EXPECT_NE(d->hinge.get(), orig->hinge.get());               // inside the tree: the copy's hinge
    // The conditional guards against a copy without a Hinge, which would otherwise be dereferenced
    // as null.
    EXPECT_EQ(d->hinge.get(), copy->transform().Find("Hinge") ? &copy->transform().Find("Hinge")->gameObject() : nullptr);
    EXPECT_EQ(d->twin.get(), orig->twin.get());                 // outside the tree: unchanged
    // Entry 1 is the SetActive call. A call stores its target as an id, so it is compared with the
    // id of the copy's own hinge.
    EXPECT_EQ(d->onOpen.calls[1].target, d->hinge.id());        // event targets remapped too
    EXPECT_NEAR(copy->transform().position().x, 10.0f, 1e-6f);
}

// Front overrides the template's speed with 9. Back keeps 3, which differs from Door's own default
// of 2.5 and so must have come from the template.
TEST_F(SceneFileTest, TemplatesAreInstancedWithOverrides) {
    // Templates come from files under the assets directory: write one into a scratch assets dir.
    SceneManager::AddSceneSource("t", R"({"objects": [
        {"template": "prefabs/test_door.json", "name": "Front", "components": [{"type": "Door", "speed": 9}]},
        {"template": "prefabs/test_door.json", "name": "Back"}]})");
    SceneManager::LoadScene("t");
    // A frame of zero length is enough to carry out the requested load.
    Step(0);
    GameObject* front = Find("Front");
    GameObject* back = Find("Back");
    ASSERT_TRUE(front && back);
    EXPECT_FLOAT_EQ(front->GetComponent<Door>()->speed, 9.0f);
    EXPECT_FLOAT_EQ(back->GetComponent<Door>()->speed, 3.0f);
    // The template's internal reference points into each instance.
    EXPECT_EQ(front->GetComponent<Door>()->hinge.get(), &front->transform().Find("Hinge")->gameObject());
}

// Marks its object during creation, so the mark is in place before any later load can replace the
// scene.
class Persist : public Behaviour {
public:
    void Awake() override { DontDestroyOnLoad(&gameObject()); }
};

TEST_F(SceneFileTest, SingleLoadReplacesObjectsExceptSurvivorsAndNotifiesBeforeStart) {
    ENGINE_REGISTER(Persist);
    SceneManager::AddSceneSource("one", R"({"objects":[{"name":"Keep","components":[{"type":"Persist"}]},{"name":"Gone"}]})");
    SceneManager::AddSceneSource("two", R"({"objects":[{"name":"New","components":[{"type":"Door"}]}]})");
    // Position in this list is the build index: "one" is 0, which the next line loads by number,
    // and "two" is 1, which is checked after the second load.
    SceneManager::SetBuildList({"one", "two"});
    SceneManager::LoadScene(0);
    Step(0.01);
    // A Ref tests false once its object is destroyed, so it can be asked after the load, when a
    // plain pointer would dangle.
    Ref<GameObject> gone = Find("Gone");
    ASSERT_TRUE(gone);
    int token = SceneManager::sceneLoaded().Subscribe([](Scene& s, LoadSceneMode) { g_sceneLog.Add("loaded " + s.name()); });
    g_sceneLog.Clear();
    SceneManager::LoadScene("two");
    EXPECT_TRUE(gone);  // loads happen at the end of the frame
    Step(0.01);
    EXPECT_FALSE(gone);
    EXPECT_NE(Find("Keep"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The load came at the end of the previous frame, so New needs one more frame for its Start.
    Step(0.01);
    EXPECT_EQ(g_sceneLog.calls, (std::vector<std::string>{"New.Awake", "loaded two", "New.Start"}));
    SceneManager::sceneLoaded().Unsubscribe(token);
}

// Keep survives the load of "two" thanks to its mark. Moving it into the active scene ends that
// protection, so the next load destroys it along with Child, which was moved separately.
TEST_F(SceneFileTest, ASurvivorMovedBackIntoTheActiveSceneGoesWithItsNextLoad) {
    ENGINE_REGISTER(Persist);
    SceneManager::AddSceneSource("one", R"({"objects":[{"name":"Keep","components":[{"type":"Persist"}],
                                             "children":[{"name":"Child"}]}]})");
    SceneManager::AddSceneSource("two", R"({"objects":[{"name":"Other"}]})");
    SceneManager::SetBuildList({"one", "two"});
    SceneManager::LoadScene(0);
    Step(0.01);
    SceneManager::LoadScene("two");
    Step(0.01);
    Ref<GameObject> keep = Find("Keep");
    ASSERT_TRUE(keep);
    // A child is made a root of the scene it moves to.
    Ref<GameObject> child = Find("Keep/Child");
    ASSERT_TRUE(child);
    MoveGameObjectToScene(child.get(), SceneManager::GetActiveScene());
    EXPECT_EQ(child->transform().parent(), nullptr);
    MoveGameObjectToScene(keep.get(), SceneManager::GetActiveScene());
    EXPECT_EQ(keep->scene(), &SceneManager::GetActiveScene());
    Step(0.01);
    EXPECT_TRUE(keep && child);  // moving destroys nothing by itself
    // This load creates a new "Keep" and "Child", so the checks ask the old references instead of
    // finding objects by name.
    SceneManager::LoadScene("one");
    Step(0.01);
    EXPECT_FALSE(keep);
    EXPECT_FALSE(child);
}

// LoadScene is finished after one step, but the asynchronous load is still pending then and
// completes in the second, when the operation reports done, its event fires and the object
// appears.
TEST_F(SceneFileTest, AsyncLoadCompletesOnALaterFrame) {
    SceneManager::AddSceneSource("two", R"({"objects":[{"name":"New"}]})");
    auto op = SceneManager::LoadSceneAsync("two");
    bool completed = false;
    op->completed.Subscribe([&](AsyncOperation&) { completed = true; });
    Step(0.01);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Find("New"), nullptr);
    Step(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_NE(Find("New"), nullptr);
}

// Unlike BuildText, LoadScene lets no exception out to the caller for a broken file, neither at
// the request nor in the step. Check returns the problems of the same text as a list.
TEST_F(SceneFileTest, BrokenSceneIsNotLoadedAndTheCurrentOneStays) {
    SceneManager::AddSceneSource("ok", R"({"objects":[{"name":"Here"}]})");
    SceneManager::AddSceneSource("bad", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
    LoadSceneText("ok", R"({"objects":[{"name":"Here"}]})");
    SceneManager::LoadScene("bad");
    Step(0.01);
    EXPECT_NE(Find("Here"), nullptr);
    EXPECT_FALSE(scene_file::Check("bad.json", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})").empty());
}

}  // namespace
