// The scene checker's rules for items, enemies, markers and their sensors: each broken rule reported
// with the file, the object path and the field.
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "tests/game/support/game_fixture.h"

namespace {

// One scene fragment with the complete list of problems it must give; an empty list means that the
// checker must accept it.
struct RuleCase {
    const char* name;
    std::string objects;                // JSON array members
    std::vector<std::string> problems;  // as reported for "level.json"
};

class AuthoringTest : public test::GameTest, public ::testing::WithParamInterface<RuleCase> {};

// The fragment is wrapped into a whole scene text and handed to the checker directly, so no scene
// file is needed on disk.
TEST_P(AuthoringTest, BrokenRulesAreReportedWithTheObjectPath) {
    const std::string file = "scenes/level.json";
    auto problems = engine::scene_file::Check(file, "{\"objects\": [" + GetParam().objects + "]}");
    // Only the first ": " is cut at, so later ones stay: the part from "object" on, including the
    // colon after the field name, is what the cases spell out.
    for (auto& p : problems) p = p.substr(p.find(": ") + 2);  // without the file name
    // Compares the whole list, so an extra problem, a missing one or a different order fails the
    // case.
    EXPECT_EQ(problems, GetParam().problems);
}

// The raw string needs its own delimiter j because the name "livello 1 (4)" holds a bracket
// followed by a quote, which would end a plain raw string early. The first image is one an item
// may point to; "Quadro" is there to be refused.
const std::string kImage = R"j({"name": "Ui", "children": [{"name": "livello 1 (4)", "components": [{"type": "Image"}]},
                                                           {"name": "Quadro", "components": [{"type": "Image"}]}]})j";
// Ten units along z, so an enemy at the origin with yaw 0 walks into it and one turned by 90
// degrees passes it by. The open Down direction keeps the marker from being reported as a junction
// itself.
const std::string kMarker = R"({"name": "J", "tag": "Waypoint", "layer": "Waypoint", "position": [0, 1, 10],
                                "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Waypoint", "Down": true}]})";
// An enemy under "Grid", turned by yaw. The fields text is pasted straight after the component's
// type, so it must be empty or begin with a comma. The default fills both required references, and
// RespawnWayPoint then needs kMarker's "J" in the same scene; passing "" leaves both out.
std::string Enemy(float yaw, const std::string& fields = R"(, "Sprite": {"ref": "Grid/Enemy", "type": "SpriteRenderer"},
                                                            "RespawnWayPoint": {"ref": "J"})") {
    return R"({"name": "Grid", "children": [{"name": "Enemy", "rotation": [0, )" + std::to_string(yaw) +
           R"(, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.4}, {"type": "SpriteRenderer"},
                                   {"type": "EnemyNPC")" + fields + "}]}]}";
}

// The first case is sound in every part, which shows that the shared pieces add no problems of
// their own to the cases that reuse them. In the enemy cases one thing is changed at a time:
// Enemy(0, "") still faces the marker and so reports just its two missing references, Sprite
// before RespawnWayPoint, while Enemy(90) keeps its references and reports just the missing
// marker.
INSTANTIATE_TEST_SUITE_P(
    Rules, AuthoringTest,
    ::testing::Values(
        RuleCase{"a_sound_grid", kImage + "," + kMarker + "," + Enemy(0) + R"j(,
                 {"name": "Item", "components": [{"type": "Item", "UiItem": {"ref": "Ui/livello 1 (4)", "type": "Image"}}]})j", {}},
        RuleCase{"junction_without_an_open_direction",
                 R"({"name": "Grid", "children": [{"name": "J2", "components": [{"type": "Waypoint"}]}]})",
                 {R"(object "Grid/J2", field "Waypoint": a junction with no open direction)"}},
        RuleCase{"exit_without_an_open_direction", R"({"name": "X", "components": [{"type": "ExitWaypoint"}]})",
                 {R"(object "X", field "ExitWaypoint": an exit with no open direction)"}},
        RuleCase{"item_image_of_no_art_group",
                 kImage + R"(, {"name": "Item", "components": [{"type": "Item", "UiItem": {"ref": "Ui/Quadro", "type": "Image"}}]})",
                 {R"(object "Item", field "Item.UiItem": the image "Quadro" belongs to no art group of art/gallery.json)"}},
        RuleCase{"item_without_an_image", R"({"name": "Item", "components": [{"type": "Item"}]})",
                 {R"(object "Item", field "Item.UiItem": a required reference is missing)"}},
        RuleCase{"enemy_without_its_picture_and_respawn_point", kMarker + "," + Enemy(0, ""),
                 {R"(object "Grid/Enemy", field "EnemyNPC.Sprite": a required reference is missing)",
                  R"(object "Grid/Enemy", field "EnemyNPC.RespawnWayPoint": a required reference is missing)"}},
        RuleCase{"enemy_walking_away_from_every_marker", kMarker + "," + Enemy(90),
                 {R"(object "Grid/Enemy", field "EnemyNPC": walking ahead from where it stands, the enemy meets no marker on the "Waypoint" layer)"}},
        RuleCase{"cone_with_no_enemy", R"({"name": "Cone", "components": [{"type": "LineOfSightNew"}]})",
                 {R"(object "Cone", field "LineOfSightNew.Npc": a required reference is missing (no enemy among the parents either))"}},
        RuleCase{"pooled_enemy_without_its_sprite", R"({"name": "P", "components": [{"type": "FadeEnemy"}]})",
                 {R"(object "P", field "FadeEnemy.ItemSprite": a required reference is missing)"}},
        RuleCase{"harmful_stream_without_particles", R"({"name": "S", "components": [{"type": "ParticleNPCDeath"}]})",
                 {R"(object "S", field "ParticleNPCDeath": no particle system on its object)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Templates have no grid of their own: only the references are checked there.
class TemplateCheckTest : public test::GameTest {};

// The enemy faces ahead with no marker anywhere, which the rules above report in a scene.
// RespawnWayPoint points to the enemy's own parent, because the reference must still be filled in
// a template.
TEST_F(TemplateCheckTest, AnEnemyTemplateNeedsNoMarkers) {
    auto problems = engine::scene_file::Check("prefabs/enemy.json", "{\"objects\": [" + Enemy(0, R"(, "Sprite": {"ref": "Grid/Enemy", "type": "SpriteRenderer"},
        "RespawnWayPoint": {"ref": "Grid"})") + "]}");
    // The message after << is evaluated only when the check fails, so problems[0] is not read
    // while the list is empty.
    EXPECT_TRUE(problems.empty()) << problems[0];
}

}  // namespace
