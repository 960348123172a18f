// The scene checker's rules for the monster, the camels and the walkers (markers to walk, the
// references each needs), and the run-time warnings for optional references left out.
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "game/characters/MostroNPC.h"
#include "tests/game/characters/wanderer_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Feeds small hand-written scenes to the scene checker and compares the complete list of reported
// problems, then loads one level whose walkers lack their optional pieces and checks that play
// goes on with warnings. A rule case carries the members of an "objects" array and the messages
// expected from it; the parameterised test wraps the members into a whole scene file. The last
// test needs a running level instead, so it goes through the loading and stepping helpers of the
// shared fixture.
struct WandererRuleCase {
    const char* name;
    std::string objects;                // JSON array members
    std::vector<std::string> problems;  // as reported for "level.json"
};

class WandererRuleTest : public test::WandererTest, public ::testing::WithParamInterface<WandererRuleCase> {};

TEST_P(WandererRuleTest, BrokenRulesAreReportedWithTheObjectPath) {
    auto problems = engine::scene_file::Check("scenes/level.json", "{\"objects\": [" + GetParam().objects + "]}");
    // Cuts at the first ": " only, so colons further on in a message survive, such as the one in
    // "nowhere else to go: give it two or more".
    for (auto& p : problems) p = p.substr(p.find(": ") + 2);  // without the file name
    // Whole vectors are compared, so an extra, missing or reordered report fails the case, and an
    // empty expectation means that no report at all is allowed.
    EXPECT_EQ(problems, GetParam().problems);
}

// Bare objects that serve as reference targets. The text has no trailing comma, so whatever
// follows it has to bring its own or the scene stops being valid JSON.
const std::string kMarkers = R"({"name": "A"}, {"name": "B"})";
// The components go on a child, so the expected path reads "Desert/W" and shows that the checker
// reports the way from the root and not just the object's own name. The agent is always put in
// first, which keeps the missing-agent reports out of these cases. Its text ends in a comma, so
// the argument must hold at least one component.
std::string Walker(const std::string& components) {
    return R"({"name": "Desert", "children": [{"name": "W", "components": [{"type": "NavMeshAgent"}, )" + components + "]}]}";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores. "sound_walkers" is the control that expects no report: there an Omino passes
// with no markers and with two, while a later case refuses exactly one. The monster is stricter,
// as it also needs two without fail, and "A" listed twice counts as one marker. Where several
// pieces are missing, the expected messages stand in the order in which the checker gives them.
INSTANTIATE_TEST_SUITE_P(
    Rules, WandererRuleTest,
    ::testing::Values(
        WandererRuleCase{"sound_walkers",
                 kMarkers + "," + Walker(R"({"type": "MostroNPC", "WayPoints": [{"ref": "A"}, {"ref": "B"}]},
                                          {"type": "Omino"}, {"type": "Omino", "WayPoints": [{"ref": "A"}, {"ref": "B"}]},
                                          {"type": "NavMeshNPC"}, {"type": "VagoneNavMeshNPC", "CapoTreno": {"ref": "A"}},
                                          {"type": "Cammello", "Mostro": {"ref": "A"}, "EndDestination": {"ref": "B"}},
                                          {"type": "Animator"},
                                          {"type": "AgentDynamicAnimationSpeed", "animator": {"ref": "Desert/W", "type": "Animator"}})"),
                 {}},
        WandererRuleCase{"monster_without_markers", Walker(R"({"type": "MostroNPC"})"),
                 {R"(object "Desert/W", field "MostroNPC.WayPoints": the monster needs at least two different markers to roam between)"}},
        WandererRuleCase{"monster_with_one_marker_listed_twice", kMarkers + "," + Walker(R"({"type": "MostroNPC", "WayPoints": [{"ref": "A"}, {"ref": "A"}]})"),
                 {R"(object "Desert/W", field "MostroNPC.WayPoints": the monster needs at least two different markers to roam between)"}},
        WandererRuleCase{"little_man_with_one_marker", kMarkers + "," + Walker(R"({"type": "Omino", "WayPoints": [{"ref": "A"}]})"),
                 {R"(object "Desert/W", field "Omino.WayPoints": one marker leaves the walker nowhere else to go: give it two or more, or none to wander an area)"}},
        WandererRuleCase{"looper_without_points_or_mover", R"({"name": "L", "components": [{"type": "LooperAI"}]})",
                 {R"(object "L", field "LooperAI.waypoints": the walker has no points to loop through)",
                  R"(object "L", field "LooperAI.movement": a required reference is missing (no MoveTowards on its object))"}},
        WandererRuleCase{"walkers_without_agents",
                 kMarkers + R"(, {"name": "N", "components": [{"type": "NavMeshNPC"}, {"type": "Omino"},
                                {"type": "VagoneNavMeshNPC", "CapoTreno": {"ref": "A"}}]})",
                 {R"(object "N", field "NavMeshNPC.agent": a required reference is missing (no navigation agent on its object either))",
                  R"(object "N", field "Omino.agent": a required reference is missing (no navigation agent on its object either))",
                  R"(object "N", field "VagoneNavMeshNPC.agent": a required reference is missing (no navigation agent on its object either))"}},
        WandererRuleCase{"camel_without_monster_or_home", Walker(R"({"type": "Cammello"})"),
                 {R"(object "Desert/W", field "Cammello.Mostro": a required reference is missing)",
                  R"(object "Desert/W", field "Cammello.EndDestination": a required reference is missing)"}},
        WandererRuleCase{"camel_item_without_its_pieces",
                 kMarkers + R"(, {"name": "I", "components": [{"type": "CammelloItem", "Mostro": {"ref": "A"}, "Cammelli": [{"ref": "B"}]}]})",
                 {R"(object "I", field "CammelloItem.item": a required reference is missing)",
                  R"(object "I", field "CammelloItem.ItemSprite": a required reference is missing)",
                  R"(object "I", field "CammelloItem.Mostro": the object has no MostroNPC)",
                  R"(object "I", field "CammelloItem.Cammelli": "B" has no Cammello)"}},
        WandererRuleCase{"zone_wagon_and_indicator_without_references",
                 R"({"name": "Z", "components": [{"type": "CheckCane"}, {"type": "Labirinto1Player"}]},
                    {"name": "V", "components": [{"type": "NavMeshAgent"}, {"type": "VagoneNavMeshNPC"}]})",
                 {R"(object "Z", field "CheckCane.cane": a required reference is missing)",
                  R"(object "Z", field "CheckCane.LineOfSight": a required reference is missing)",
                  R"(object "Z", field "Labirinto1Player.TargetUI": a required reference is missing)",
                  R"(object "V", field "VagoneNavMeshNPC.CapoTreno": a required reference is missing)"}},
        WandererRuleCase{"voice_without_source_or_clips", R"({"name": "Dog", "components": [{"type": "Livello_5_Deserto_Cane"}]})",
                 {R"(object "Dog", field "Livello_5_Deserto_Cane.source": a required reference is missing (no audio source on its object))",
                  R"(object "Dog", field "Livello_5_Deserto_Cane.clips": no clips to play)"}}),
    [](const auto& info) { return std::string(info.param.name); });

class OptionalReferenceTest : public test::WandererTest {};

TEST_F(OptionalReferenceTest, MissingOptionalPiecesAreSkippedWithAWarning) {
    // Capturing begins before the level is built, because the camel and pace warnings are looked
    // for straight after the load with no step in between. A capture made later would miss them.
    test::LogCapture log;
    // The required references are all present here: two different markers for the monster, and a
    // monster and a destination for the camel. That leaves the absent optional pieces as the thing
    // under test.
    LoadLevel(test::MarkerObject("M1", -15, 10) + "," + test::MarkerObject("M2", 15, 10) + "," +
                  test::WalkerObject("Monster", 0, 10, R"({"type": "MostroNPC", "WayPoints": [{"ref": "M1"}, {"ref": "M2"}]})") + "," +
                  test::WalkerObject("Camel", 5, 0, R"({"type": "Cammello", "Mostro": {"ref": "Monster"}, "EndDestination": {"ref": "M1"}})") +
                  R"(, {"name": "Pace", "components": [{"type": "NavMeshAgent"}, {"type": "AgentDynamicAnimationSpeed"}]})",
              test::PlayerObject(30, -35));
    const auto warning = engine::LogLevel::Warning;
    EXPECT_TRUE(log.Has(R"(Cammello "Camel" has no animator; its pace drives nothing)", warning));
    EXPECT_TRUE(log.Has(R"(AgentDynamicAnimationSpeed "Pace" has neither animator nor texAnimation to drive)", warning));
    // The monster without sprite, sound or capsule still dies and goes.
    Get<game::MostroNPC>("Monster")->Death();
    // 250 steps of 0.1 s make 25 s of game time, room for the death to run to its end.
    Step(0.1, 250);
    // These two warnings belong to the death, so they are looked up once it has run its course.
    EXPECT_TRUE(log.Has(R"(MostroNPC "Monster" has no Sprite whose billboards to switch)", warning));
    EXPECT_TRUE(log.Has(R"(MostroNPC "Monster" has no audio source for its fall)", warning));
    // Find gives null once the object is gone. A death that stopped at the missing sprite or sound
    // would leave the monster standing in the scene.
    EXPECT_EQ(engine::Find("Monster"), nullptr);
}

}  // namespace
