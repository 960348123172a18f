// The enemy: game modes, its touch (the last item, then the life), the dying blink and the respawn,
// hazards, and the navigation areas it wanders and leaves.
#include <gtest/gtest.h>

#include <set>

#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/ExitWaypoint.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/characters/GameMode.h"
#include "game/characters/LineOfSightNew.h"
#include "game/characters/NavArea.h"
#include "tests/game/characters/enemy_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Color;

namespace {

class EnemyNPCTest : public test::EnemyTest {
protected:
    int ActiveEnemies() const {
        int n = 0;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name().rfind("Enemy", 0) == 0 && go->activeSelf() && !go->pendingDestroy()) ++n;
        return n;
    }
};

struct ModeCase {
    const char* name;
    int mode;
    int active;  // enemies walking, of two placed
};

class GameModeTest : public EnemyNPCTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameModeTest, PlacedEnemiesAreHiddenKeptOrDoubled) {
    DataInterface::Data()->GameMode = GetParam().mode;
    LoadLevel(test::EnemyObject("EnemyA", 10, 0, 0) + "," + test::EnemyObject("EnemyB", -10, 0, 90), test::PlayerObject(0, -30));
    EXPECT_EQ(ActiveEnemies(), GetParam().active);
    // Shown again, an enemy is checked again, but a copy is never copied and no second copy is made.
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
        if (go->name() == "EnemyA") {
            go->SetActive(false);
            go->SetActive(true);
        }
    EXPECT_EQ(ActiveEnemies(), GetParam().active);
    if (GetParam().mode == kGameModeDoubled) {
        // The copy stands where the original stands, facing the same way.
        std::vector<engine::GameObject*> b;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == "EnemyB") b.push_back(go);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0]->transform().position(), b[1]->transform().position());
        EXPECT_NEAR(heading::Normalize(b[1]->transform().eulerAngles().y), 90, 1e-3f);
        EXPECT_TRUE(b[1]->GetComponent<EnemyNPC>()->IsClone);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GameModeTest,
                         ::testing::Values(ModeCase{"no_enemies", 0, 0}, ModeCase{"standard", 1, 2}, ModeCase{"doubled", 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyNPCTest, WalksStraightAlongItsFacingAtItsSpeed) {
    LoadLevel(test::EnemyObject("Enemy", 0, 0, 90, R"("speed": 5)"), test::PlayerObject(0, -30));
    const engine::Vec3 start = engine::Find("Enemy")->transform().position();
    Step(0.02, 50);
    const engine::Vec3 end = engine::Find("Enemy")->transform().position();
    EXPECT_NEAR(end.x - start.x, 5.0f, 0.01f);
    EXPECT_NEAR(end.z - start.z, 0.0f, 1e-4f);
}

// Three enemies wait far off and are brought to the player one at a time.
class TouchTest : public EnemyNPCTest {
protected:
    void SetUp() override {
        const std::string respawn = R"("RespawnWayPoint": {"ref": "Respawn"})";
        LoadLevel(test::EnemyObject("Enemy1", 20, 20, 0, respawn) + "," + test::EnemyObject("Enemy2", 20, 25, 0, respawn) + "," +
                      test::EnemyObject("Enemy3", 20, 30, 0, respawn) + R"(, {"name": "Respawn", "position": [-30, 1, -30]})",
                  test::PlayerWithContacts(0, 0));
    }
    void Touch(const std::string& enemy) {
        Place(enemy, 0, 1, 0.2f);
        Place(enemy, 20, 1, 20);  // off again, unless it is dying
    }
};

TEST_F(TouchTest, TheLastItemGoesFirstTheFlashProtectsAndThenTheLifeIsTaken) {
    Carry(2);
    Touch("Enemy1");
    EXPECT_TRUE(Enemy("Enemy1")->TriggeredDead);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_EQ(inventory()->Items[0].get(), ItemImage(1));
    EXPECT_TRUE(inventory()->Damage);
    EXPECT_EQ(inventory()->Items[0]->color, Color::White());  // shown at the hit

    // During the red flash another enemy's touch does nothing, to either side.
    Touch("Enemy2");
    EXPECT_FALSE(Enemy("Enemy2")->TriggeredDead);
    EXPECT_EQ(inventory()->Items.size(), 1u);

    Step(1.0 / 60.0, 170);
    ASSERT_FALSE(inventory()->Damage);
    Touch("Enemy2");
    EXPECT_TRUE(inventory()->Items.empty());  // the last item, not the life
    EXPECT_FALSE(inventory()->Dying);

    Step(1.0 / 60.0, 170);
    Touch("Enemy3");
    EXPECT_TRUE(inventory()->Dying);
}

TEST_F(TouchTest, TheEnemyBlinksOutFasterAndFasterAndComesBackAtItsRespawnPoint) {
    test::LogCapture log;
    Touch("Enemy1");
    EnemyNPC* enemy = Enemy("Enemy1");
    ASSERT_TRUE(enemy->TriggeredDead);
    EXPECT_EQ(log.Count("animating death"), 1);
    EXPECT_EQ(enemy->Sprite->color, Color(1, 1, 1, 1));  // the first step shows the full alpha
    EXPECT_FLOAT_EQ(enemy->Animation->framesPerSecond, 2);  // slowed while dying
    EXPECT_FLOAT_EQ(enemy->AnimationFPS, 8);
    // A second death while dying is ignored.
    enemy->Death(true);
    EXPECT_EQ(log.Count("animating death"), 1);

    std::vector<float> alphas{1};
    std::vector<double> times{engine::Time::GameTimeExact()};
    for (int i = 0; i < 500 && enemy->TriggeredDead; ++i) {
        Step(1.0 / 120.0);
        if (enemy->Sprite->color.a != alphas.back()) {
            alphas.push_back(enemy->Sprite->color.a);
            times.push_back(engine::Time::GameTimeExact());
        }
    }
    EXPECT_FALSE(enemy->TriggeredDead);
    EXPECT_EQ(log.Count("transform to respawn point"), 1);
    EXPECT_EQ(enemy->transform().position(), engine::Vec3(-30, 1, -30));
    EXPECT_EQ(enemy->Sprite->color, Color::White());
    EXPECT_FLOAT_EQ(enemy->Animation->framesPerSecond, 8);
    EXPECT_FLOAT_EQ(enemy->incremSec, 2.5f);
    EXPECT_FLOAT_EQ(enemy->t, 0.0f);
    ASSERT_GT(alphas.size(), 8u);
    for (size_t i = 1; i + 1 < alphas.size(); i += 2) EXPECT_EQ(alphas[i], 0.0f) << i;  // every other step clear
    EXPECT_LT(alphas[alphas.size() - 3], alphas[2]);                                     // the rest fading towards 0.2
    // Waits of 1/2.7 s, 1/2.9 s, ...: fifteen steps until the blend reaches 3.5 s.
    ASSERT_EQ(times.size(), 15u);  // the last step shows white at once: the enemy is back
    for (size_t i = 2; i < times.size(); ++i) {
        const double wait = 1.0 / (2.5 + 0.2 * double(i));
        EXPECT_GE(times[i] - times[i - 1], wait - 1e-6) << i;
        EXPECT_LT(times[i] - times[i - 1], wait + 1.0 / 120.0 + 1e-6) << i;
    }
}

TEST_F(EnemyNPCTest, AHazardKillsTheEnemyForGoodAndLeavesThePlayerAlone) {
    LoadLevel(test::EnemyObject("Enemy", 20, 20, 0) +
                  R"(, {"name": "Hazard", "position": [10, 1, 10], "components": [{"type": "BoxCollider", "isTrigger": true},
                                                                                  {"type": "NPCDeath", "PlayerHit": false}]})",
              test::PlayerWithContacts(0, 0));
    Carry(1);
    Place("Enemy", 10, 1, 10);
    EXPECT_TRUE(Enemy("Enemy")->TriggeredDead);
    EXPECT_EQ(inventory()->Items.size(), 1u);
    EXPECT_FALSE(inventory()->Damage);
    Step(1.0 / 60.0, 230);
    EXPECT_EQ(engine::Find("Enemy"), nullptr);
    EXPECT_EQ(CountRoots("Enemy"), 0);
}

// An area: its volume (with the NavArea) holds two interior markers and an exit leading right.
std::string AreaObjects() {
    auto marker = [](const std::string& name, float x, float z, const std::string& more = "") {
        return R"({"name": ")" + name + R"(", "tag": "NavMeshWaypoint", "layer": "Waypoint", "position": [)" + std::to_string(x) +
               ", 0, " + std::to_string(z) + R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 3, 1]})" + more + "]}";
    };
    return R"({"name": "Area", "tag": "WaypointArea", "layer": "Waypoint", "position": [0, 1, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "NavArea", "ExitWaypoint": [{"ref": "Area/Exit"}]}], "children": [)" +
           marker("M1", -8, 6) + "," + marker("M2", 8, 6) + "," +
           marker("Exit", 0, 14, R"(, {"type": "ExitWaypoint", "Right": true, "Down": true})") + "]}";
}

class AreaTest : public EnemyNPCTest {
protected:
    void SetUp() override {
        std::string enemy = test::EnemyObject("Enemy", 0, -5, 0,
                                              R"("agent": {"ref": "Enemy", "type": "NavMeshAgent"}, "lineOfSight": {"ref": "Enemy/Cone", "type": "LineOfSightNew"})",
                                              R"({"name": "Cone", "active": false, "components": [{"type": "LineOfSightNew", "viewRadius": 12,
                                                    "viewAngle": 120, "targetMask": ["Player"]}]})");
        // The agent starts off: the enemy walks the grid until it enters an area.
        const std::string agent = R"({"type": "NavMeshAgent", "enabled": false, "speed": 3}, {"type": "EnemyNPC")";
        enemy.replace(enemy.find(R"({"type": "EnemyNPC")"), std::string(R"({"type": "EnemyNPC")").size(), agent);
        LoadLevel(enemy + "," + AreaObjects(), test::PlayerObject(30, -30));
        area = engine::Find("Area")->GetComponent<NavArea>();
        enemyNpc = Enemy("Enemy");
    }
    NavArea* area = nullptr;
    EnemyNPC* enemyNpc = nullptr;
};

TEST_F(AreaTest, TheAreaListsItsMarkersWithTheExitsApart) {
    ASSERT_EQ(area->WayPointsWithExits.size(), 3u);
    ASSERT_EQ(area->WayPoints.size(), 2u);
    for (auto& m : area->WayPoints) EXPECT_NE(m->name(), "Exit");
}

TEST_F(AreaTest, EnteringSwitchesTheAgentAndTheConeOnAndHeadsForAnInteriorMarker) {
    std::set<std::string> firsts;
    for (int i = 0; i < 30; ++i) {
        enemyNpc->ExitNavArea();
        Place("Enemy", 0, 1, -5);
        Place("Enemy", 0, 1, 10);
        EXPECT_TRUE(enemyNpc->FollowingPlayer());
        EXPECT_TRUE(enemyNpc->EnteredNavArea);
        EXPECT_TRUE(enemyNpc->lineOfSight->gameObject().activeSelf());
        EXPECT_EQ(enemyNpc->CurrentArea.get(), area);
        ASSERT_TRUE(enemyNpc->destination);
        firsts.insert(enemyNpc->destination->name());
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"M1", "M2"}));  // never the exit
    // The agent heads there.
    const engine::Vec3 target = enemyNpc->destination->transform().position();
    EXPECT_NEAR(enemyNpc->agent->destination().x, target.x, 0.3f);
    EXPECT_NEAR(enemyNpc->agent->destination().z, target.z, 0.3f);
}

TEST_F(AreaTest, AMarkerSendsTheEnemyToAnotherOneExitsIncluded) {
    Place("Enemy", 0, 1, 10);
    engine::GameObject* m1 = engine::Find("Area/M1");
    std::set<std::string> next;
    for (int i = 0; i < 40; ++i) {
        enemyNpc->SetDestination(m1);
        next.insert(enemyNpc->destination->name());
    }
    EXPECT_EQ(next, (std::set<std::string>{"M2", "Exit"}));
}

TEST_F(AreaTest, TheExitIsPassedOnTheWayInAndLeftThroughOnTheWayOut) {
    auto* exit = engine::Find("Area/Exit")->GetComponent<ExitWaypoint>();
    EXPECT_EQ(exit->Rotations, (std::vector<float>{90, 180}));
    // On the way in, before the area's volume: only noted.
    Place("Enemy", 0, 1, 24);
    EXPECT_TRUE(enemyNpc->EnteredNavArea);
    EXPECT_FALSE(enemyNpc->FollowingPlayer());
    Place("Enemy", 0, 1, -5);
    // Inside, then out through it: back to the grid heading its first way, agent and cone off.
    Place("Enemy", 0, 1, 10);
    ASSERT_TRUE(enemyNpc->FollowingPlayer());
    Place("Enemy", 0, 1, 24);
    EXPECT_FALSE(enemyNpc->FollowingPlayer());
    EXPECT_FALSE(enemyNpc->EnteredNavArea);
    EXPECT_FALSE(enemyNpc->lineOfSight->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(enemyNpc->CurrentRotation, 90);
    EXPECT_NEAR(heading::Normalize(enemyNpc->transform().eulerAngles().y), 90, 1e-3f);
}

TEST_F(AreaTest, ThePlayerSeenInTheAreaIsChasedAndAfterTheSearchTheWanderGoesOn) {
    enemyNpc->agent->speed = 0;  // where it is sent is what counts here
    Place("Enemy", 0, 1, 10);
    Place("Player", 0, 1, 15);
    Step(1.0 / 60.0, 20);
    auto* cone = enemyNpc->lineOfSight.get();
    ASSERT_TRUE(cone->Chasing);
    const engine::Vec3 chased = enemyNpc->agent->destination();
    EXPECT_NEAR(chased.x, 0, 0.5f);
    EXPECT_NEAR(chased.z, 15, 0.5f);
    // Gone: after the search the enemy heads for an interior marker again.
    Place("Player", 30, 1, -30);
    Step(1.0 / 60.0, 60 * 10);
    EXPECT_FALSE(cone->Chasing);
    ASSERT_TRUE(enemyNpc->destination);
    EXPECT_NE(enemyNpc->destination->name(), "Exit");
    const engine::Vec3 marker = enemyNpc->destination->transform().position();
    EXPECT_NEAR(enemyNpc->agent->destination().x, marker.x, 0.5f);
    EXPECT_NEAR(enemyNpc->agent->destination().z, marker.z, 0.5f);
}

TEST_F(AreaTest, AHitInsideTheAreaEndsTheChaseAndTheWander) {
    Place("Enemy", 0, 1, 10);
    ASSERT_TRUE(enemyNpc->FollowingPlayer());
    enemyNpc->Death(false);
    EXPECT_FALSE(enemyNpc->FollowingPlayer());
    EXPECT_FALSE(enemyNpc->EnteredNavArea);
    EXPECT_FALSE(enemyNpc->lineOfSight->gameObject().activeSelf());
}

}  // namespace
