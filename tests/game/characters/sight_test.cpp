// Sight cones: the strict half angle, the true cone, the radius, walls; the chase, the search for a
// lost target and its reset; the bare sensor's plane search.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type.h"
#include "game/characters/LineOfSight.h"
#include "game/characters/LineOfSightMostro.h"
#include "tests/game/support/game_fixture.h"

using namespace game;
using engine::Vec3;

namespace {

// A monster that records what its sight cone asks of it.
class RecordingMonster : public engine::Behaviour, public IMonsterChase {
public:
    struct Call {
        double time;
        Vec3 position;
    };
    std::vector<Call> follows;
    std::vector<double> resumes;
    void FollowPlayer(const Vec3& p) override { follows.push_back({engine::Time::GameTimeExact(), p}); }
    void ResumeDestination() override { resumes.push_back(engine::Time::GameTimeExact()); }
};

// A target on the player's layer, and a wall on the default layer.
std::string TargetObject(const Vec3& p) {
    return R"({"name": "Target", "tag": "Player", "layer": "Player", "position": [)" + std::to_string(p.x) + "," + std::to_string(p.y) +
           "," + std::to_string(p.z) + R"(], "components": [{"type": "SphereCollider", "radius": 0.3}]})";
}
const char* kWall = R"({"name": "Wall", "position": [0, 1, 2.5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]})";
const char* kGlass = R"({"name": "Glass", "layer": "TransparentFX", "position": [0, 1, 2.5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]})";

class SightTest : public test::GameTest {
protected:
    SightTest() {
        engine::RegisterType<RecordingMonster>("RecordingMonster");
        engine::Random::InitState(7);
    }
    // A sensor at (0, 1, 0) facing +z with a 90-degree cone of radius 10, and the given objects.
    void Load(const std::string& sensorType, const std::string& objects, const std::string& sensorFields = "") {
        std::string sensor = R"({"name": "Monster", "position": [0, 1, 0], "components": [{"type": "RecordingMonster"}], "children": [
            {"name": "Eye", "components": [{"type": ")" + sensorType +
                             R"(", "viewRadius": 10, "viewAngle": 90, "targetMask": ["Player"], "obstacleMask": ["Default"])" +
                             sensorFields + "}]}]}";
        LoadSceneText("Sight", "{\"objects\": [" + sensor + (objects.empty() ? "" : "," + objects) + "]}");
        eye = engine::Find("Monster/Eye");
        monster = engine::Find("Monster")->GetComponent<RecordingMonster>();
    }
    void MoveTarget(const Vec3& p) { engine::Find("Target")->transform().SetPosition(p); }
    engine::GameObject* eye = nullptr;
    RecordingMonster* monster = nullptr;
};

Vec3 AtAngle(float degrees, float distance = 5, float height = 0) {
    const float r = degrees * engine::kDeg2Rad;
    return Vec3(distance * std::sin(r), 1 + height, distance * std::cos(r));
}

struct ConeCase {
    const char* name;
    Vec3 target;
    const char* wall;
    bool seen;
};

class ConeTest : public SightTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTest, SeesOnlyStrictlyInsideTheConeWithinReachAndInTheOpen) {
    const ConeCase& c = GetParam();
    Load("LineOfSight", TargetObject(c.target) + (c.wall ? std::string(",") + c.wall : ""));
    auto* sensor = eye->GetComponent<LineOfSight>();
    sensor->FindVisibleTargets();
    EXPECT_EQ(!sensor->visibleTargets.empty(), c.seen);
    if (c.seen) {
        EXPECT_EQ(sensor->visibleTargets[0]->name(), "Target");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ConeTest,
    ::testing::Values(ConeCase{"ahead", Vec3(0, 1, 5), nullptr, true},
                      ConeCase{"just_inside_the_edge", AtAngle(44.9f), nullptr, true},
                      ConeCase{"exactly_at_the_half_angle", AtAngle(45), nullptr, false},
                      ConeCase{"exactly_at_the_half_angle_on_the_left", AtAngle(-45), nullptr, false},
                      ConeCase{"just_outside", AtAngle(45.1f), nullptr, false},
                      ConeCase{"behind", Vec3(0, 1, -5), nullptr, false},
                      ConeCase{"far_above_ahead", Vec3(0, 7, 5), nullptr, false},
                      ConeCase{"out_of_reach", Vec3(0, 1, 10.5f), nullptr, false},
                      ConeCase{"behind_a_wall", Vec3(0, 1, 5), kWall, false},
                      ConeCase{"behind_glass_not_on_the_obstacle_layers", Vec3(0, 1, 5), kGlass, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SightTest, AtMostFiveCandidatesAreExamined) {
    std::string targets;
    for (int i = 0; i < 7; ++i) {
        if (i) targets += ",";
        targets += R"({"name": "T)" + std::to_string(i) + R"(", "layer": "Player", "position": [)" + std::to_string(i - 3) +
                   R"(, 1, 6], "components": [{"type": "SphereCollider", "radius": 0.3}]})";
    }
    Load("LineOfSight", targets);
    auto* sensor = eye->GetComponent<LineOfSight>();
    sensor->FindVisibleTargets();
    EXPECT_EQ(sensor->visibleTargets.size(), 5u);
}

TEST_F(SightTest, TheBareSensorSearchesEveryFifthOfASecondAndInThePlaneWhenAsked) {
    Load("LineOfSight", TargetObject(Vec3(0, 1, 5)));
    auto* sensor = eye->GetComponent<LineOfSight>();
    Step(0.1);
    EXPECT_TRUE(sensor->visibleTargets.empty());  // the first search comes after 0.2 s
    Step(0.11);
    EXPECT_EQ(sensor->visibleTargets.size(), 1u);
    MoveTarget(Vec3(0, 1, -5));
    Step(0.2);
    EXPECT_TRUE(sensor->visibleTargets.empty());

    // In the plane: a circle about the sensor in x-y, a ray along the direction's x and y.
    eye->transform().SetEulerAngles(Vec3(-90, 0, 0));  // facing +y
    sensor->Use2DPhysics = true;
    MoveTarget(Vec3(0, 6, 0));
    Step(0.2);
    EXPECT_EQ(sensor->visibleTargets.size(), 1u);
    MoveTarget(Vec3(0, 12, 0));  // beyond the circle
    Step(0.2);
    EXPECT_TRUE(sensor->visibleTargets.empty());
}

class ChaseTest : public SightTest {
protected:
    void SetUp() override {
        std::string wall = kWall;
        wall.insert(1, R"("active": false, )");
        Load("LineOfSightMostro", TargetObject(Vec3(0, 1, 5)) + "," + kMaterials + "," + wall,
             R"(, "_meshR": {"ref": "ConeMesh", "type": "MeshRenderer"}, "seenMaterial": "materials/Pillar.json",
                 "unseenMaterial": "materials/Ground.json")");
        cone = eye->GetComponent<LineOfSightMostro>();
        // Switched on once everything stands in the physics world.
        eye->SetActive(false);
        Step(0.02);
        eye->SetActive(true);
    }
    // The wall goes up between the sensor and the target, or down again.
    static void Hide(bool hidden) {
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == "Wall") go->SetActive(hidden);
    }
    static constexpr const char* kMaterials = R"({"name": "ConeMesh", "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
        {"type": "MeshRenderer", "materials": ["materials/Ground.json"]}]})";
    // Calls aimed at p since the index from.
    int CallsAt(const Vec3& p, size_t from = 0) const {
        int n = 0;
        for (size_t i = from; i < monster->follows.size(); ++i) n += glm::distance(monster->follows[i].position, p) < 1e-4f;
        return n;
    }
    engine::MeshRenderer* ConeMesh() const { return engine::Find("ConeMesh")->GetComponent<engine::MeshRenderer>(); }
    LineOfSightMostro* cone = nullptr;
};

TEST_F(ChaseTest, SeenAtOnceThenChasedEveryTenthOfASecond) {
    // The monster's cone searches the moment it is switched on: the chase has begun.
    EXPECT_TRUE(cone->Chasing);
    ASSERT_EQ(monster->follows.size(), 1u);
    EXPECT_EQ(monster->follows[0].position, Vec3(0, 1, 5));
    EXPECT_EQ(ConeMesh()->sharedMaterial(), cone->seenMaterial);
    Step(0.01, 100);
    EXPECT_NEAR(double(monster->follows.size()), 11.0, 1.0);
    EXPECT_EQ(CallsAt(Vec3(0, 1, 5)), int(monster->follows.size()));
    MoveTarget(Vec3(1, 1, 6));
    Step(0.01, 25);
    EXPECT_EQ(monster->follows.back().position, Vec3(1, 1, 6));
    EXPECT_FLOAT_EQ(cone->t, 0);
}

TEST_F(ChaseTest, ALostTargetIsLookedForAboutEightSecondsThenTheMonsterGoesBack) {
    Step(0.01, 50);
    Hide(true);
    const double lost = engine::Time::GameTimeExact();
    const size_t from = monster->follows.size();
    for (int i = 0; i < 1000 && monster->resumes.empty(); ++i) Step(0.01);
    ASSERT_EQ(monster->resumes.size(), 1u);
    // 31 steps of 0.1 s and 25 of 0.2 s, each wait ending in the first frame after it.
    EXPECT_GT(monster->resumes[0] - lost, 8.0);
    EXPECT_LT(monster->resumes[0] - lost, 9.0);
    EXPECT_FALSE(cone->Chasing);
    EXPECT_FLOAT_EQ(cone->t, 0);
    EXPECT_FLOAT_EQ(cone->updateDelay, 0.2f);
    EXPECT_EQ(ConeMesh()->sharedMaterial(), cone->unseenMaterial);

    // Near the last sighting first (0.1 s apart), then restless points around the sensor (0.2 s apart),
    // each offset within a tenth of the count of steps.
    const int near = CallsAt(Vec3(0, 1, 5), from);
    EXPECT_NEAR(near, 31, 1);
    const size_t wideFrom = from + size_t(near);
    const size_t wide = monster->follows.size() - wideFrom;
    EXPECT_NEAR(double(wide), 25, 1);
    float farthest = 0;
    for (size_t i = wideFrom; i < monster->follows.size(); ++i) {
        const Vec3 d = monster->follows[i].position - Vec3(0, 1, 0);
        EXPECT_LE(std::fabs(d.x), 5.6f + 1e-4f);
        EXPECT_LE(std::fabs(d.z), 5.6f + 1e-4f);
        EXPECT_FLOAT_EQ(d.y, 0);
        farthest = std::max(farthest, std::max(std::fabs(d.x), std::fabs(d.z)));
        if (i > wideFrom) {
            EXPECT_NEAR(monster->follows[i].time - monster->follows[i - 1].time, 0.2, 0.0101);
            EXPECT_NE(monster->follows[i].position, monster->follows[i - 1].position);  // a new point each step
        }
    }
    EXPECT_GT(farthest, 3.1f);
    // Idle again, it starts a new chase when it sees the target.
    Hide(false);
    Step(0.01, 25);
    EXPECT_TRUE(cone->Chasing);
    EXPECT_EQ(monster->follows.back().position, Vec3(0, 1, 5));
}

TEST_F(ChaseTest, SeeingTheTargetAgainDuringTheSearchResetsIt) {
    Step(0.01, 20);
    Hide(true);
    Step(0.01, 500);  // well into the wide search
    ASSERT_TRUE(monster->resumes.empty());
    ASSERT_GT(cone->t, 30);
    Hide(false);
    MoveTarget(Vec3(3, 1, 5));  // beside the wall now
    Step(0.01, 25);
    EXPECT_FLOAT_EQ(cone->t, 0);
    EXPECT_EQ(monster->follows.back().position, Vec3(3, 1, 5));
    // Lost again: the whole search again, counted from now.
    MoveTarget(Vec3(0, 1, 5));
    Hide(true);
    const double lost = engine::Time::GameTimeExact();
    for (int i = 0; i < 1500 && monster->resumes.empty(); ++i) Step(0.01);
    ASSERT_EQ(monster->resumes.size(), 1u);
    EXPECT_GT(monster->resumes[0] - lost, 7.5);
}

TEST_F(ChaseTest, SwitchedOffAndOnTheConeStartsFromIdle) {
    Step(0.01, 30);
    Hide(true);
    Step(0.01, 100);
    ASSERT_GT(cone->t, 0);
    eye->SetActive(false);
    const size_t calls = monster->follows.size();
    Step(0.01, 100);
    EXPECT_EQ(monster->follows.size(), calls);  // nothing while off
    eye->SetActive(true);
    EXPECT_FALSE(cone->Chasing);
    EXPECT_FLOAT_EQ(cone->t, 0);
    EXPECT_FLOAT_EQ(cone->updateDelay, 0.2f);
}

}  // namespace
