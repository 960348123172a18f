// The wandering characters: the little man's three ways of walking and its switchable colliders, the
// area wanderer, the moving item kept inside its maze, the looping walker, the wagons following their
// locomotive, the danger indicator, the pace-driven animation and the endless random voices.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/characters/AgentDynamicAnimationSpeed.h"
#include "game/characters/GameMode.h"
#include "game/characters/Labirinto1Player.h"
#include "game/characters/Livello_5_Deserto_Cane.h"
#include "game/characters/LooperAI.h"
#include "game/characters/MovingItemNPC.h"
#include "game/characters/NavArea.h"
#include "game/characters/NavMeshNPC.h"
#include "game/characters/Omino.h"
#include "game/characters/VagoneNavMeshNPC.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/world/Movers.h"
#include "game/world/Util.h"
#include "tests/game/characters/wanderer_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Vec3;

namespace {

// Three markers of the walker's own, far apart.
const std::string kOwnMarkers = test::MarkerObject("M0", -20, 10) + "," + test::MarkerObject("M1", 20, 10) + "," +
                                test::MarkerObject("M2", 0, 30);

// An area: its volume (with the NavArea) holds three interior markers and an exit.
std::string Area() {
    // The four children are built alike; Exit is set apart by the ExitWaypoint list alone, which
    // names it by its path Area/Exit. Renaming the area or that child here means changing the ref
    // as well.
    return R"({"name": "Area", "tag": "WaypointArea", "layer": "Waypoint", "position": [0, 1, -20], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "NavArea", "ExitWaypoint": [{"ref": "Area/Exit"}]}], "children": [)" +
           test::MarkerObject("A1", -15, -10, "NavMeshWaypoint") + "," + test::MarkerObject("A2", 15, -10, "NavMeshWaypoint") + "," +
           test::MarkerObject("A3", 0, 10, "NavMeshWaypoint") + "," + test::MarkerObject("Exit", 0, 18, "NavMeshWaypoint") + "]}";
}

// The walker stands at the origin between its own three markers and the area, and each test picks
// its way of walking through the JSON fields it hands to Load. Destination and Walk then turn the
// walk into marker names that can be compared.
class OminoTest : public test::WandererTest {
protected:
    // The text in fields is pasted straight after the type, inside the component's braces, so it
    // must be empty or begin with a comma, as kOwn does. Load has to run before any other helper,
    // because it sets omino.
    void Load(const std::string& fields) {
        LoadLevel(kOwnMarkers + "," + Area() + "," + test::WalkerObject("Omino", 0, 0, R"({"type": "Omino")" + fields + "}"),
                  test::PlayerObject(30, -35));
        omino = Get<Omino>("Omino");
    }
    // An empty string stands for having no destination, so a test can compare names without a null
    // check.
    std::string Destination() const { return omino->destination ? omino->destination->name() : ""; }
    // The marker heading for is reached n times; the destinations taken, in order.
    std::vector<std::string> Walk(int n) {
        // The walker must already have a destination, since it is dereferenced unchecked. The one
        // held on entry is not in the result: heading for M0 in order, Walk(2) returns M1, M2.
        std::vector<std::string> out;
        for (int k = 0; k < n; ++k) {
            Visit("Omino", omino->destination->path());
            out.push_back(Destination());
        }
        return out;
    }
    Omino* omino = nullptr;
};

// The leading comma lets this follow the component's type in Load. The order of the refs is the
// order of the cyclic walk, and the names must match those in kOwnMarkers.
const char* kOwn = R"(, "WayPoints": [{"ref": "M0"}, {"ref": "M1"}, {"ref": "M2"}])";

TEST_F(OminoTest, InOrderItVisitsItsMarkersCyclicallyAndStartsAgainWhenReenabled) {
    Load(std::string(kOwn) + R"(, "VisitWaypointsInOrder": true)");
    EXPECT_FALSE(omino->UseArea);
    EXPECT_EQ(Destination(), "M0");
    EXPECT_NEAR(glm::distance(Agent("Omino")->destination(), Vec3(-20, 1, 10)), 0, 0.5f);  // sent once placed on the mesh
    EXPECT_EQ(Walk(5), (std::vector<std::string>{"M1", "M2", "M0", "M1", "M2"}));
    omino->gameObject().SetActive(false);
    // Checked before the object is switched on again, so it is the switching off that must put the
    // index back to 0.
    EXPECT_EQ(omino->i, 0);
    omino->gameObject().SetActive(true);
    Step(1.0 / 40.0);
    EXPECT_EQ(Destination(), "M0");
    EXPECT_NEAR(glm::distance(Agent("Omino")->destination(), Vec3(-20, 1, 10)), 0, 0.5f);
    EXPECT_EQ(Walk(2), (std::vector<std::string>{"M1", "M2"}));
}

TEST_F(OminoTest, AtRandomItNeverHeadsBackForTheMarkerReached) {
    Load(kOwn);
    // The first destination is put in by hand, because Walk reports just the ones taken after it.
    std::set<std::string> seen{Destination()};
    std::string last = Destination();
    // With the marker just reached ruled out, two remain at each pick. One of the three could go
    // unseen only if the walk bounced between the other two all thirty times, so the check on the
    // full set does not depend on a lucky seed.
    for (const std::string& d : Walk(30)) {
        EXPECT_NE(d, last);
        seen.insert(d);
        last = d;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"M0", "M1", "M2"}));
}

TEST_F(OminoTest, WithoutMarkersItWaitsForAnAreaThenWandersItsInteriorMarkers) {
    Load("");
    EXPECT_TRUE(omino->UseArea);
    EXPECT_EQ(Destination(), "");
    // This is the centre of the area's trigger volume. Walk must not be called before this point,
    // as there is no destination until the area has been entered.
    Place("Omino", 0, 1, -20);
    EXPECT_EQ(omino->CurrentArea.get(), Get<NavArea>("Area"));
    std::set<std::string> seen{Destination()};
    std::string last = Destination();
    for (const std::string& d : Walk(20)) {
        EXPECT_NE(d, last);
        seen.insert(d);
        last = d;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A1", "A2", "A3"}));  // never the exit
}

TEST_F(OminoTest, ADisabledAgentTakesNoDestination) {
    Load(std::string(kOwn) + R"(, "VisitWaypointsInOrder": true)");
    Agent("Omino")->SetEnabled(false);
    // After this load M0 is already the destination, as the in-order test shows, so the call names
    // the same marker again. What is pinned is the state left with the agent off: still M0, and an
    // index of 1, one past it.
    omino->SetDestination(engine::Find("M0"));
    EXPECT_EQ(Destination(), "M0");
    EXPECT_EQ(omino->i, 1);
}

TEST_F(OminoTest, SwitchableCollidersAreAllButTheGivenOwnAndExcludedOnesAndTheDistanceIsKeptWhileVisible) {
    // One child for each case: Arm is plainly switchable, Head is the collider handed to
    // SetChildColliders, Hat is on the exclude list, and Leg is inactive but must still be
    // collected.
    const std::string children = R"({"name": "Arm", "components": [{"type": "BoxCollider"}]},
        {"name": "Head", "components": [{"type": "SphereCollider"}]},
        {"name": "Hat", "components": [{"type": "BoxCollider"}]},
        {"name": "Leg", "active": false, "components": [{"type": "CapsuleCollider"}]})";
    LoadLevel(test::WalkerObject("Omino", 0, 0, R"({"type": "Omino", "_excludeColliders": [{"ref": "Omino/Hat", "type": "BoxCollider"}]})", 6,
                                 children),
              test::PlayerObject(0, -10));
    omino = Get<Omino>("Omino");
    // Looks the child up by its path below the walker, which also reaches the inactive Leg. A path
    // that does not exist would be dereferenced as null.
    auto collider = [](const char* path) { return engine::Find("Omino")->transform().Find(path)->gameObject().GetComponent<engine::Collider>(); };
    omino->SetChildColliders(collider("Head"));
    // Gathered into a set so that the order in which the colliders were collected does not matter.
    std::set<engine::Collider*> switchable;
    for (auto& c : omino->_childColliders) switchable.insert(c.get());
    EXPECT_EQ(switchable, (std::set<engine::Collider*>{collider("Arm"), collider("Leg")}));
    // SetChildColliders does more than collect: the switchable ones are left disabled, while the
    // given, the excluded and the walker's own collider stay enabled.
    EXPECT_FALSE(collider("Arm")->enabled());
    EXPECT_TRUE(collider("Head")->enabled());
    EXPECT_TRUE(collider("Hat")->enabled());
    EXPECT_TRUE(omino->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(omino->IsVisible());

    // Hidden: the distance is not measured.
    Step(1.0 / 40.0);
    EXPECT_FLOAT_EQ(omino->PlayerDistance(), 0);
    omino->SetEnabledChildColliders(true);
    EXPECT_TRUE(omino->IsVisible());
    EXPECT_TRUE(collider("Arm")->enabled());
    Step(1.0 / 40.0);
    // Worked out from the positions after the step rather than from the layout, as the walker's
    // position is not fixed by the test. The player starts about 10 away, and the check against 5
    // rules out a match between two near-zero distances.
    const float d = glm::distance(engine::Find("Player")->transform().position(), omino->transform().position());
    EXPECT_NEAR(omino->PlayerDistance(), d, 1e-4f);
    EXPECT_GT(d, 5.0f);
    // The particle sphere on a walker reads it through the interface.
    EXPECT_NEAR(omino->GetComponentInParent<IPlayerDistance>()->PlayerDistance(), d, 1e-4f);
}

class NavMeshNPCTest : public test::WandererTest {};

TEST_F(NavMeshNPCTest, WandersTheAreaItEntersAndShowsTheCarriedItemsToThePlayer) {
    LoadLevel(Area() + "," + test::WalkerObject("Npc", 0, 0, R"({"type": "NavMeshNPC"})"), test::PlayerObject(30, -35));
    auto* npc = Get<NavMeshNPC>("Npc");
    Place("Npc", 0, 1, -20);
    ASSERT_TRUE(npc->destination);
    std::set<std::string> seen;
    for (int k = 0; k < 20; ++k) {
        // Copied before the visit, because reaching the marker replaces the destination.
        const std::string reached = npc->destination->name();
        Visit("Npc", npc->destination->path());
        EXPECT_NE(npc->destination->name(), reached);
        EXPECT_NEAR(glm::distance(Agent("Npc")->destination(), npc->destination->transform().position()), 0, 0.5f);
        seen.insert(npc->destination->name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A1", "A2", "A3"}));

    // The item is faded for two seconds first and its alpha checked to be under 0.1, so the full
    // alpha further down can only come from the player meeting the character.
    Carry(1);
    inventory()->FadeInventory();
    Step(0.1, 20);
    ASSERT_LT(ItemImage(1)->color.a, 0.1f);
    // Read after the twenty visits, since the character has moved. The player is brought to it,
    // not the other way round.
    const Vec3 p = engine::Find("Npc")->transform().position();
    Place("Player", p.x, 1, p.z);
    EXPECT_FLOAT_EQ(ItemImage(1)->color.a, 1.0f);
    EXPECT_FALSE(inventory()->Dying);
    EXPECT_EQ(inventory()->Items.size(), 1u);  // it never hurts
}

class MovingItemTest : public test::WandererTest {
protected:
    // The speed is a parameter because the two tests need opposite things: at 5 the item travels
    // by itself, at 0 it moves just when a test places it or a junction pulls it in.
    static std::string MovingItem(float speed) {
        return R"({"name": "Moving", "position": [0, 1, 0], "rotation": [0, 90, 0], "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "MovingItemNPC", "speed": )" + test::Num(speed) + "}]}";
    }
    // The volume is 1 thick, so the edge at x = 10 has its near face at 9.5, and the item's sphere
    // of radius 0.4 touches it with its centre near 9.1. That is why the turning point is expected
    // between 9 and 10.
    static std::string Edge(const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "tag": "WaypointArea", "layer": "Waypoint", "position": [)" + test::Num(x) +
               R"(, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 4]}]})";
    }
};

TEST_F(MovingItemTest, ReachingTheEdgeOfItsMazeItTurnsBackAndNeverLeaves) {
    test::LogCapture log;
    LoadLevel(MovingItem(5) + "," + Edge("EdgeEast", 10) + "," + Edge("EdgeWest", -10), test::PlayerObject(30, -35));
    float lo = 0, hi = 0;
    // 600 steps of 1/50 s are 12 s, or 60 units at speed 5. Turning near 9.1 on both sides, the
    // item has turned after about 9.1, 27.3 and 45.5 units, which gives the three log lines asked
    // for below; a fourth turn would need about 63.7.
    for (int k = 0; k < 600; ++k) {
        Step(1.0 / 50.0);
        const float x = engine::Find("Moving")->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi, 9.0f);
    EXPECT_LT(hi, 10.0f);
    EXPECT_LT(lo, -9.0f);
    EXPECT_GT(lo, -10.0f);
    EXPECT_GE(log.Count("ritorno dentro labirinto"), 3);
    auto* item = Get<MovingItemNPC>("Moving");
    // The state after a turn: the inverse heading has become the current one, and the last heading
    // is its opposite.
    EXPECT_TRUE(heading::Same(item->InverseRotation, item->CurrentRotation));
    EXPECT_TRUE(heading::Same(item->LastRotation, heading::Inverse(item->CurrentRotation)));
}

TEST_F(MovingItemTest, AtAJunctionItTakesAnyOpenWayButBackAndSteppingOntoItWhenItTurns) {
    LoadLevel(MovingItem(0) + R"(, {"name": "J", "tag": "Waypoint", "layer": "Waypoint", "position": [5, 1, 0.3], "components": [
                  {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
                  {"type": "Waypoint", "Up": true, "Right": true, "Down": true, "Left": true}]},
              {"name": "J1", "tag": "Waypoint", "layer": "Waypoint", "position": [-5, 1, 0], "components": [
                  {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}, {"type": "Waypoint", "Down": true}]})",
              test::PlayerObject(30, -35));
    auto* item = Get<MovingItemNPC>("Moving");
    std::set<float> taken;
    for (int k = 0; k < 40; ++k) {
        // The previous pass may have turned the item, so the transform and CurrentRotation are
        // both put back to 90. Setting one alone would leave them disagreeing on entry.
        item->transform().SetEulerAngles(Vec3(0, 90, 0));
        item->CurrentRotation = 90;
        // Inside the junction's box but off its centre by 0.2 in x and 0.3 in z, so that the step
        // onto the junction's own position shows up in the check below.
        Place("Moving", 4.8f, 1, 0);
        taken.insert(item->CurrentRotation);
        EXPECT_FLOAT_EQ(item->LastRotation, 90);
        EXPECT_TRUE(heading::Same(heading::Normalize(item->transform().eulerAngles().y), item->CurrentRotation));
        if (item->CurrentRotation != 90) {
            EXPECT_EQ(item->transform().position(), Vec3(5, 1, 0.3f));
        }
        // x = 0 lies outside both junction boxes, so the next placement counts as a fresh entry.
        Place("Moving", 0, 1, 0);
    }
    // Coming in at 90, the way back is 270, the one heading missing here. If the three others are
    // equally likely, forty passes miss a given one with a chance of (2/3)^40, about one in eleven
    // million.
    EXPECT_EQ(taken, (std::set<float>{0, 90, 180}));
    // A junction with one way turns it that way, back included.
    item->CurrentRotation = 90;
    Place("Moving", -5, 1, 0);
    EXPECT_FLOAT_EQ(item->CurrentRotation, 180);
}

class LooperTest : public test::WandererTest {
protected:
    // The legs to P0, P1 and P2 are 4 units each, 1 s at speed 4. The leg from P2 back to P0 is
    // the diagonal, about 5.66 units or 1.41 s.
    void SetUp() override {
        LoadLevel(R"({"name": "P0", "position": [4, 1, 0]}, {"name": "P1", "position": [4, 1, 4]}, {"name": "P2", "position": [0, 1, 4]},
                     {"name": "Looper", "position": [0, 1, 0], "components": [{"type": "MoveTowards", "moveSpeed": 4, "necessaryDist": 0.05},
                       {"type": "LooperAI", "idleTime": 0.5, "waypoints": [{"ref": "P0"}, {"ref": "P1"}, {"ref": "P2"}]}]})",
                  test::PlayerObject(30, -35));
        looper = Get<LooperAI>("Looper");
        mover = Get<MoveTowards>("Looper");
    }
    LooperAI* looper = nullptr;
    MoveTowards* mover = nullptr;
};

TEST_F(LooperTest, MovesToEachPointInTurnIdlesThereAndLoops) {
    // The scene sets no player on the component, so it has found the player by itself.
    EXPECT_EQ(looper->player.get(), engine::Find("Player"));
    EXPECT_EQ(looper->currentPoint, 0);
    EXPECT_EQ(looper->aiState, AIStates::MOVING);
    // Record each arrival (the walker turns idle) and each departure.
    std::vector<int> arrivals;
    std::vector<double> arrivedAt, leftAt;
    AIStates last = looper->aiState;
    // Five arrivals take about 7.4 s: five legs of 1, 1, 1, 1.41 and 1 s with four rests of 0.5 s
    // between them. The limit of 12 s just keeps a stuck walker from looping forever.
    for (int k = 0; k < 60 * 12 && arrivals.size() < 5; ++k) {
        Step(1.0 / 60.0);
        // Only a change of state is recorded, so a rest lasting many frames gives one arrival and
        // one departure.
        if (looper->aiState != last) {
            if (looper->aiState == AIStates::IDLE) {
                arrivals.push_back(looper->currentPoint);
                arrivedAt.push_back(engine::Time::GameTimeExact());
                EXPECT_NEAR(glm::distance(looper->transform().position(), looper->waypoints[size_t(looper->currentPoint)]->transform().position()),
                            0, 0.06f);
            } else {
                leftAt.push_back(engine::Time::GameTimeExact());
            }
            last = looper->aiState;
        }
    }
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1}));
    // The recording stops at the fifth arrival, before its departure, so the last entry of
    // arrivedAt has no partner in leftAt and is left out.
    for (size_t k = 0; k + 1 < arrivedAt.size(); ++k) {
        EXPECT_GT(leftAt[k] - arrivedAt[k], 0.5 - 1e-6) << k;  // idles for idleTime
        EXPECT_LT(leftAt[k] - arrivedAt[k], 0.5 + 2.0 / 60) << k;
    }
}

TEST_F(LooperTest, TalkingStopsTheMoverAndIdlesFromTheNextFrame) {
    // Ten frames carry it about 0.67 of the 4 units to P0, so the talk interrupts a leg under way.
    Step(1.0 / 60.0, 10);
    ASSERT_TRUE(mover->moving);
    const Vec3 held = looper->transform().position();
    looper->SetTalking();
    EXPECT_FALSE(mover->moving);
    EXPECT_EQ(looper->aiState, AIStates::TALKING);
    // A stale value well above the idle time of 0.5. If turning idle did not clear it, the rest
    // would be over at once.
    looper->idleTimer = 3;
    Step(1.0 / 60.0);
    EXPECT_EQ(looper->aiState, AIStates::IDLE);
    EXPECT_FLOAT_EQ(looper->idleTimer, 0);
    EXPECT_EQ(looper->transform().position(), held);
    // 31 frames are about 0.517 s, just past the idle time. P0 was never reached, yet the walker
    // goes on to point 1 instead of resuming the broken leg.
    Step(1.0 / 60.0, 31);
    EXPECT_EQ(looper->aiState, AIStates::MOVING);
    EXPECT_EQ(looper->currentPoint, 1);  // on to the next point
}

class WagonTest : public test::WandererTest {};

TEST_F(WagonTest, AfterTheirWaitWagonsFollowTheOneAheadEveryFifthOfASecond) {
    LoadLevel(R"({"name": "Loco", "position": [0, 1, 10]},)" +
                  test::WalkerObject("Wagon1", 0, 5, R"({"type": "VagoneNavMeshNPC", "CapoTreno": {"ref": "Loco"}})") + "," +
                  test::WalkerObject("Wagon2", 0, 0, R"({"type": "VagoneNavMeshNPC", "CapoTreno": {"ref": "Wagon1"}, "WaitSeconds": 2})"),
              test::PlayerObject(30, -35));
    // Compares the agent's destination with where the one ahead is now, so the result includes
    // whatever that one has moved since the last aim.
    auto headsFor = [](const char* wagon, const char* ahead) {
        return glm::distance(Agent(wagon)->destination(), engine::Find(ahead)->transform().position());
    };
    Step(0.05, 18);  // 0.9 s: still waiting
    // A path still being computed counts as well, since hasPath alone could miss a request made
    // just before.
    EXPECT_FALSE(Agent("Wagon1")->hasPath() || Agent("Wagon1")->pathPending());
    // Now at 1.05 s. Wagon1 sets no WaitSeconds, so these two checks pin its default wait between
    // 0.9 and 1.05 s.
    Step(0.05, 3);
    EXPECT_LT(headsFor("Wagon1", "Loco"), 0.5f);
    // The locomotive moves on: within a fifth of a second the wagon is sent after it.
    engine::Find("Loco")->transform().SetPosition(Vec3(10, 1, 20));
    Step(0.05, 4);
    EXPECT_LT(headsFor("Wagon1", "Loco"), 0.5f);
    EXPECT_FALSE(Agent("Wagon2")->hasPath() || Agent("Wagon2")->pathPending());
    // The clock goes from 1.25 s to 2.35 s, past the 2 s that Wagon2 waits.
    Step(0.05, 22);
    EXPECT_LT(headsFor("Wagon2", "Wagon1"), 1.5f);  // where the wagon ahead was at the last aim
    Step(0.05, 60);
    // The train closes up behind the locomotive.
    EXPECT_LT(glm::distance(engine::Find("Wagon1")->transform().position(), Vec3(10, 1, 20)), 2.5f);
    EXPECT_LT(glm::distance(engine::Find("Wagon2")->transform().position(), engine::Find("Wagon1")->transform().position()), 4.0f);
}

// The player alone with its danger sphere, and an enemy to bring in.
class DangerTest : public test::WandererTest {
protected:
    // Enemy and Stranger differ in the NPC tag alone and start at z = 40, outside the player's
    // sphere of radius 10. The indicator starts at 0.3, a scale none of the cases expects, so an
    // untouched indicator can be told from one that was set.
    void SetUp() override {
        LoadLevel(R"({"name": "Ui", "scale": [0.3, 0.3, 0.3]},
                     {"name": "Enemy", "tag": "NPC", "position": [0, 1, 40], "components": [{"type": "SphereCollider", "radius": 0.3},
                       {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
                     {"name": "Stranger", "position": [0, 1, 40], "components": [{"type": "SphereCollider", "radius": 0.3},
                       {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})",
                  R"({"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 1, 0], "components": [
                       {"type": "SphereCollider", "isTrigger": true, "radius": 10},
                       {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                       {"type": "Labirinto1Player", "TargetUI": {"ref": "Ui"}}]})");
    }
    // Reads x alone; the test compares the whole vector with it to make sure the scaling is
    // uniform.
    static float Scale() { return engine::Find("Ui")->transform().localScale().x; }
};

TEST_F(DangerTest, TheIndicatorGrowsFromNothingAtTheEdgeToFullSizeAtThePlayerAndGoesWithTheEnemy) {
    Place("Stranger", 0, 1, 8);  // only enemies count
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    Place("Enemy", 0, 1, 8);
    EXPECT_NEAR(Scale(), 0, 1e-5f);
    struct Case {
        float z;
        float scale;
    };
    // The distance at entry, 8, is the zero point, and the scale is 1 - z/8 held at 0 or above: 6
    // gives 0.25 and 3 gives 0.625. At 9 the enemy is still inside the sphere, but the formula
    // would go below zero, hence 0.
    for (Case c : {Case{6, 0.25f}, Case{4, 0.5f}, Case{2, 0.75f}, Case{0, 1}, Case{9, 0}, Case{3, 0.625f}}) {
        Place("Enemy", 0, 1, c.z);
        EXPECT_NEAR(Scale(), c.scale, 1e-4f) << c.z;  // beyond where it came in counts as there
        EXPECT_EQ(engine::Find("Ui")->transform().localScale(), Vec3(Scale()));
    }
    Place("Enemy", 0, 1, 20);
    EXPECT_FLOAT_EQ(Scale(), 0);
    Place("Enemy", 0, 1, 30);
    EXPECT_FLOAT_EQ(Scale(), 0);
}

class PaceTest : public test::WandererTest {};

TEST_F(PaceTest, AnimatorAndFlipbookFollowTheAgentsPaceBetweenTheirBounds) {
    LoadLevel(test::MarkerObject("Far", 0, 35) + "," +
                  test::WalkerObject("Walker", 0, 0, R"({"type": "Animator"},
                      {"type": "AgentDynamicAnimationSpeed", "animator": {"ref": "Walker", "type": "Animator"},
                       "texAnimation": {"ref": "Walker/Sprite", "type": "AnimateSpriteUV"}, "MinValue": 2, "MaxValue": 9.5})",
                                     3, R"({"name": "Sprite", "components": [{"type": "SpriteRenderer"}, {"type": "AnimateSpriteUV"}]})"),
              test::PlayerObject(30, -35));
    auto* pace = Get<AgentDynamicAnimationSpeed>("Walker");
    auto* animator = Get<engine::Animator>("Walker");
    auto* flipbook = engine::Find("Walker")->transform().Find("Sprite")->gameObject().GetComponent<AnimateSpriteUV>();
    // With no destination the velocity is 0, so both speeds sit at MinValue.
    Step(0.1, 2);
    EXPECT_FLOAT_EQ(animator->speed, 2);  // standing
    EXPECT_FLOAT_EQ(flipbook->framesPerSecond, 2);
    Agent("Walker")->SetDestination(Vec3(0, 1, 35));
    Step(0.1, 4);
    // Speeding up: the animator has the blend, the flipbook the blend rounded to 2 decimals.
    EXPECT_GT(pace->Velocity, 0.0f);
    // A velocity of 0.5 would give 2 + 0.5 * 7.5 = 5.75. With a blend of 4.4975 the animator keeps
    // that value, while the flipbook gets 4.5.
    EXPECT_FLOAT_EQ(animator->speed, engine::math::Lerp(2.0f, 9.5f, pace->Velocity));
    EXPECT_FLOAT_EQ(flipbook->framesPerSecond, float(Util::Round(animator->speed, 2)));
    Step(0.1, 20);
    EXPECT_NEAR(pace->Velocity, 1, 0.02f);  // at full speed, never beyond
    EXPECT_LE(animator->speed, 9.5f);
    // The tolerance follows from the one on the velocity: 0.02 of the range of 7.5 is 0.15.
    EXPECT_NEAR(animator->speed, 9.5f, 0.15f);
}

class VoiceTest : public test::WandererTest {};

TEST_F(VoiceTest, WheneverTheSourceFallsSilentARandomClipOfTheListPlays) {
    // playOnAwake is off, so any sound heard was started by the voice component and not by the
    // source itself.
    LoadLevel(R"({"name": "Dog", "components": [{"type": "AudioSource", "playOnAwake": false},
                    {"type": "Livello_5_Deserto_Cane", "clips": ["audio/footsteps/Sand1.ogg", "audio/footsteps/Sand2.ogg"]}]})",
              test::PlayerObject(30, -35));
    auto* source = Get<engine::AudioSource>("Dog");
    auto* voice = Get<Livello_5_Deserto_Cane>("Dog");
    std::set<const engine::AudioClip*> heard;
    int silentInARow = 0, longestSilence = 0;
    for (int k = 0; k < 60 * 8; ++k) {
        Step(1.0 / 60.0);
        ASSERT_TRUE(source->clip == voice->clips[0] || source->clip == voice->clips[1]);
        heard.insert(source->clip.get());
        // Counts silent frames in a row and starts over as soon as the source plays, so separate
        // gaps between clips do not add up.
        silentInARow = source->isPlaying() ? 0 : silentInARow + 1;
        longestSilence = std::max(longestSilence, silentInARow);
    }
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_LE(longestSilence, 1);  // a clip that ended is followed by the next in the next frame
}


}  // namespace
