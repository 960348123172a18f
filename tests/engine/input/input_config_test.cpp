// Reading the input data: the project's files, and broken files refused with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input_config.h"
#include "engine/input/named_axes.h"
#include "tests/support/input_fixture.h"

using namespace engine;

namespace {

// Feeds good and broken JSON to the input parsers and checks the parsed values and the error text.
// A controller map is parsed against an InputConfig, which supplies the action ids and the
// elements of custom controllers, so ParseInputConfig has to come before ParseControllerMap. The
// parsers return false and fill an error string with the file's name in it, while LoadInputConfig,
// which reads from disk, reports to the engine's error log and keeps the maps that were good. The
// tests on this fixture look at the project's own data, already loaded.
class InputConfigTest : public test::InputTest {};

TEST_F(InputConfigTest, ProjectDataLoadsWholeWithTheGameActionsAndMaps) {
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
    const InputConfig& cfg = mapping().config();
    for (int id : {11, 12, 13, 14}) EXPECT_EQ(cfg.FindAction(id)->type, ActionType::Axis) << id;
    for (int id : {15, 16, 9, 10, 17, 18}) EXPECT_EQ(cfg.FindAction(id)->type, ActionType::Button) << id;
    for (int id : {8, 19}) EXPECT_EQ(cfg.FindAction(id)->type, ActionType::Axis) << id;
    for (ControllerType t : {ControllerType::Keyboard, ControllerType::Gamepad}) {
        EXPECT_TRUE(mapping().FindMap(t, "", 1, 1)) << ControllerTypeName(t);
        EXPECT_TRUE(mapping().FindMap(t, "", 2, 2)) << ControllerTypeName(t);
        // Category and layout count as a pair: category 1 and layout 2 both exist, but not
        // together, and the lookup must not fall back to a near match.
        EXPECT_FALSE(mapping().FindMap(t, "", 1, 2)) << ControllerTypeName(t);
    }
    EXPECT_TRUE(mapping().FindMap(ControllerType::Mouse, "", 1, 1));
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Hover", "Jump", "Fire2"})
        EXPECT_TRUE(module->axes().Has(name)) << name;
}

struct BadMap {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* label;
    const char* text;
    const char* problem;  // part of the message
};

class BadMapTest : public ::testing::TestWithParam<BadMap> {};

TEST_P(BadMapTest, IsRefusedWithTheFileAndTheProblemNamed) {
    InputConfig cfg;
    std::string error;
    // Just enough for the cases to miss: actions 11 and 16, and a controller "Touch" with one axis
    // and one button. Action 99, family "Wheel" and "Button1" then have nothing to resolve to, as
    // buttons count from zero.
    ASSERT_TRUE(ParseInputConfig("input.json", R"({"actions": [{"id": 11, "kind": "axis"}, {"id": 16, "kind": "button"}],
        "customControllers": [{"name": "Touch", "axes": ["StickX"], "buttons": ["Pause"]}]})", cfg, error)) << error;
    ControllerMapDefinition map;
    // The text is passed in directly, so no such file has to exist; the name is there to be found
    // in the message.
    EXPECT_FALSE(ParseControllerMap("maps/broken.json", GetParam().text, cfg, map, error));
    EXPECT_NE(error.find("\"maps/broken.json\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// The binding cases use known actions except where the action itself is the fault, so the refusal
// can be pinned to one entry. "LeftX" is a gamepad element, which shows that element names are
// looked up per controller type. The lambda turns each label into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMapTest,
    ::testing::Values(
        BadMap{"NotJson", "{\"controller\": ", "not valid JSON"},
        BadMap{"UnknownType", R"({"controller": "Wheel", "category": 1, "layout": 1})", "\"controller\" must be"},
        BadMap{"NoCategory", R"({"controller": "Keyboard", "layout": 1})", "\"category\" is missing"},
        BadMap{"UnknownAction", R"({"controller": "Keyboard", "category": 1, "layout": 1,
                                    "bindings": [{"action": 99, "element": "W"}]})", "unknown action 99"},
        BadMap{"UnknownKey", R"({"controller": "Keyboard", "category": 1, "layout": 1,
                                 "bindings": [{"action": 11, "element": "Wx"}]})", "binding 0 (\"Wx\")"},
        BadMap{"GamepadElementOnMouse", R"({"controller": "Mouse", "category": 1, "layout": 1,
                                            "bindings": [{"action": 11, "element": "LeftX"}]})", "no element \"LeftX\""},
        BadMap{"CustomWithoutDefinition", R"({"controller": "Custom", "family": "Wheel", "category": 1, "layout": 1})",
               "\"Wheel\" is unknown"},
        BadMap{"CustomElementOutOfRange", R"({"controller": "Custom", "family": "Touch", "category": 1, "layout": 1,
                                              "bindings": [{"action": 16, "element": "Button1"}]})", "no element \"Button1\""},
        BadMap{"BadContribution", R"({"controller": "Keyboard", "category": 1, "layout": 1,
                                      "bindings": [{"action": 11, "element": "A", "contribution": "left"}]})", "\"contribution\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InputConfigParse, CustomElementsByNameOrNumber) {
    InputConfig cfg;
    std::string error;
    ASSERT_TRUE(ParseInputConfig("input.json", R"({"actions": [{"id": 16, "kind": "button"}, {"id": 11, "kind": "axis"}],
        "customControllers": [{"name": "Touch", "axes": ["StickX", "LookX", "StickY"], "buttons": ["B0", "Pause"]}]})", cfg, error));
    ControllerMapDefinition map;
    ASSERT_TRUE(ParseControllerMap("touch.json", R"({"controller": "Custom", "family": "Touch", "category": 1, "layout": 1,
        "bindings": [{"action": 16, "element": "Pause"}, {"action": 11, "element": "Axis2"}]})", cfg, map, error)) << error;
    EXPECT_EQ(map.bindings[0].elementType, ElementType::Button);
    // Indices count from zero within the kind: "Pause" is the second of the buttons, so 1.
    EXPECT_EQ(map.bindings[0].elementIndex, 1);
    EXPECT_EQ(map.bindings[1].elementType, ElementType::Axis);
    // "Axis2" gives the index directly and means the third axis, "StickY".
    EXPECT_EQ(map.bindings[1].elementIndex, 2);
}

TEST(InputConfigParse, BrokenIndexNamesFileAndEntry) {
    InputConfig cfg;
    std::string error;
    EXPECT_FALSE(ParseInputConfig("input/input.json", R"({"actions": [{"id": 3, "kind": "trigger"}]})", cfg, error));
    // The entry is named by its id, 3, and not by its position in the array, which is 0.
    EXPECT_NE(error.find("\"input/input.json\", action 3"), std::string::npos) << error;
    // The file declares no custom controllers, so the player's reference to "Pad" has no target.
    EXPECT_FALSE(ParseInputConfig("input/input.json", R"({"players": [{"id": 0, "customControllers": ["Pad"]}]})", cfg, error));
    EXPECT_NE(error.find("unknown custom controller \"Pad\""), std::string::npos) << error;
}

TEST(InputConfigParse, BrokenAxesFileNamesFileAndAxis) {
    std::vector<NamedAxisDefinition> axes;
    std::string error;
    EXPECT_FALSE(ParseNamedAxes("input/axes.json", R"({"axes": [{"name": "Jump", "keys": {"positive": ["Spacebar"]}}]})", axes, error));
    // The message must name the axis and, below, the key that was refused, so that a mistake can
    // be found in a long file.
    EXPECT_NE(error.find("\"input/axes.json\", axis \"Jump\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Spacebar\""), std::string::npos) << error;
}

TEST(KeyNames, EveryKeyRoundTrips) {
    for (int k = 1; k < kKeyCount; ++k) {
        // A round trip also shows that no two keys share a name: KeyFromName could return only one
        // of them, and the other would fail here.
        auto back = KeyFromName(KeyName(Key(k)));
        // Ends the test on a missing name, before the empty optional is dereferenced.
        ASSERT_TRUE(back) << k;
        EXPECT_EQ(int(*back), k);
    }
}

// A broken map file among good ones: the good maps stay, the error names the broken file.
class InputConfigFilesTest : public test::InputTest {
protected:
    void Write(const std::string& rel, const std::string& text) {
        auto path = std::filesystem::path(dataDir_) / "assets" / rel;
        // An ofstream does not create folders, so they are made first. The temporary stream closes
        // at the end of its statement, so the text is on disk before anything reads it.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(InputConfigFilesTest, BrokenMapFileIsLeftOutAndNamed) {
    // Three maps in one index: one valid, one that binds action 12, which the index does not
    // declare, and one that is never written.
    Write("input/input.json", R"({"actions": [{"id": 11, "kind": "axis"}],
        "maps": ["maps/good.json", "maps/bad.json", "maps/missing.json"]})");
    Write("input/maps/good.json", R"({"controller": "Keyboard", "category": 1, "layout": 1,
        "bindings": [{"action": 11, "element": "D"}]})");
    Write("input/maps/bad.json", R"({"controller": "Keyboard", "category": 2, "layout": 2,
        "bindings": [{"action": 12, "element": "D"}]})");
    EngineConfig config;
    config.assetsDir = dataDir_ + "/assets";
    // LoadInputConfig takes no folder, so a second engine is created with its assets folder set to
    // the files just written.
    Engine other(config);
    InputConfig cfg;
    // Drops earlier messages, so the count of two below belongs to this load alone.
    errorLog.Clear();
    EXPECT_FALSE(LoadInputConfig("input/input.json", cfg));
    ASSERT_EQ(cfg.maps.size(), 1u);
    // Map paths are relative to the index file: "maps/good.json" listed in "input/input.json"
    // becomes "input/maps/good.json".
    EXPECT_EQ(cfg.maps[0]->file, "input/maps/good.json");
    ASSERT_EQ(errors().size(), 2u);
    // The messages follow the order of the index: the bad map first, the missing one second.
    EXPECT_NE(errors()[0].find("\"input/maps/bad.json\""), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[1].find("\"input/maps/missing.json\" cannot be read"), std::string::npos) << errors()[1];
}

}  // namespace
