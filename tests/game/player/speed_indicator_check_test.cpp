// The scene checker's rule for dynamic walking speed: a scene that turns it on must hold at least two
// speed indicators that the player would gather (tagged, with a collider, named by a number, active).
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "tests/game/support/game_fixture.h"

namespace {

// Feeds small scenes, built as JSON text, to the scene checker and compares its full list of
// problems with the expected one. Each case gives the player's dynamic speed switch, the objects
// placed beside the player and the count the rule should report. Indicator writes one such object,
// and the parameterized test joins the pieces into a scene. A separate test covers a player that
// is stored as a prefab.
struct CheckIndicatorCase {
    const char* name;
    bool dynamic;
    std::string indicators;  // JSON array members beside the player
    int found;               // indicators the rule counts; -1 when no problem is due
};

class SpeedIndicatorCheckTest : public test::GameTest, public ::testing::WithParamInterface<CheckIndicatorCase> {};

// The extra text goes in after the components array and before the closing brace, so it has to
// bring its own leading comma, as in the inactive case. Passing "[]" as the components gives an
// indicator without a collider.
std::string Indicator(const std::string& name, const std::string& extra = "",
                      const std::string& components = R"([{"type": "BoxCollider", "isTrigger": true}])") {
    return R"({"name": ")" + name + R"(", "tag": "DynamicWalkingSpeed", "components": )" + components + extra + "}";
}

TEST_P(SpeedIndicatorCheckTest, FewerThanTwoIndicatorsAreReportedOnThePlayer) {
    const CheckIndicatorCase& c = GetParam();
    // The player sits under World, which is why the expected message names the path
    // "World/Player".
    std::string objects = R"({"name": "World", "children": [{"name": "Player", "components": [
        {"type": "FirstPersonDrifter", "DynamicWalkingSpeed": )" + std::string(c.dynamic ? "true" : "false") + "}]}]}";
    // The comma is added only with indicators present, as a trailing comma would break the JSON
    // array.
    if (!c.indicators.empty()) objects += "," + c.indicators;
    auto problems = engine::scene_file::Check("scenes/level.json", "{\"objects\": [" + objects + "]}");
    for (auto& p : problems) p = p.substr(p.find(": ") + 2);  // without the file name
    std::vector<std::string> expected;
    // With found at -1 the expected list stays empty, so any problem at all fails the case, not
    // just one from this rule.
    if (c.found >= 0)
        expected.push_back(R"(object "World/Player", field "FirstPersonDrifter.DynamicWalkingSpeed": needs at least two speed )"
                           R"(indicators (active objects tagged "DynamicWalkingSpeed" with a collider, named by their speed), found )" +
                           std::to_string(c.found));
    EXPECT_EQ(problems, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SpeedIndicatorCheckTest,
    ::testing::Values(
        CheckIndicatorCase{"none", true, "", 0},
        CheckIndicatorCase{"one", true, Indicator("4"), 1},
        CheckIndicatorCase{"two", true, Indicator("4") + "," + Indicator("2.5"), -1},
        CheckIndicatorCase{"two_nested_in_a_group", true, R"({"name": "Speeds", "children": [)" + Indicator("4") + "," + Indicator("8") + "]}",
                      -1},
        CheckIndicatorCase{"a_name_that_is_no_number", true, Indicator("4") + "," + Indicator("Fast"), 1},
        CheckIndicatorCase{"one_without_a_collider", true, Indicator("4") + "," + Indicator("6", "", "[]"), 1},
        CheckIndicatorCase{"one_inactive", true, Indicator("4") + "," + Indicator("6", R"(, "active": false)"), 1},
        CheckIndicatorCase{"one_under_an_inactive_parent", true,
                      Indicator("4") + R"(, {"name": "Off", "active": false, "children": [)" + Indicator("6") + "]}", 1},
        CheckIndicatorCase{"dynamic_speed_off", false, "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same player with no indicators would be reported in a scene with a count of 0, but under the
// prefabs path it must pass. The message indexes problems[0] only when the check fails, so an
// empty list is not read.
TEST_F(SpeedIndicatorCheckTest, APlayerTemplateTakesTheIndicatorsOfItsScene) {
    auto problems = engine::scene_file::Check(
        "prefabs/player.json", R"({"objects": [{"name": "Player", "components": [{"type": "FirstPersonDrifter", "DynamicWalkingSpeed": true}]}]})");
    EXPECT_TRUE(problems.empty()) << problems[0];
}

}  // namespace
