// What single distance spheres do beyond the common pattern: axis flags and swapped ends, the scaled
// spheres, the particle members (layer test, the character's distance, rounding), the flight speed's own
// step, and a player appearing deep inside a sphere.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "game/player/FlyCamera.h"
#include "game/world/IPlayerDistance.h"
#include "game/world/ParticleStartSizeSphere.h"
#include "game/world/PositionLerpSphere.h"
#include "game/world/ScaleLerpSphere.h"
#include "game/world/FlySpeedSphere.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// A character that reports whatever distance the test gives it.
class TestWalker : public Behaviour, public game::IPlayerDistance {
public:
    float distance = 0;
    float PlayerDistance() const override { return distance; }
    static void Describe(TypeBuilder<TestWalker>& t) { ENGINE_FIELD(t, distance); }
};

class DistanceMembersTest : public test::WorldTest {
protected:
    DistanceMembersTest() { ENGINE_REGISTER(TestWalker); }
    Transform& T(const char* name) { return Find(name)->transform(); }
};

TEST_F(DistanceMembersTest, PositionSphereMovesOnlyFlaggedAxesAndLeavesThePropWhereItIs) {
    LoadWorld(R"({"name": "Target", "position": [1, 2, 3]},)" +
              Sphere("Sphere", 10, R"({"type": "PositionLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"},
                                       "TargetPosition": [11, 12, 13], "UpdateX": true})"));
    auto* s = Find("Sphere")->GetComponent<game::PositionLerpSphere>();
    Step(kFrame);
    EXPECT_EQ(s->TargetPosition, Vec3(11, 2, 3));
    MovePlayer({10.2f, 0, 0});
    EXPECT_TRUE(s->isMoving);
    MovePlayer({0, 0, 0}, 2);
    EXPECT_VEC_NEAR(T("Target").localPosition(), Vec3(11, 2, 3), 1e-5f);
    MovePlayer({7.6f, 0, 0}, 2);  // back out halfway, then leave: the prop stays put
    const Vec3 left = T("Target").localPosition();
    EXPECT_GT(left.x, 1.0f);
    EXPECT_LT(left.x, 11.0f);
    MovePlayer({30, 0, 0}, 3);
    EXPECT_FALSE(s->isMoving);
    EXPECT_EQ(T("Target").localPosition(), left);
}

TEST_F(DistanceMembersTest, PositionSphereWithTargetAsStartWaitsThereAndTravelsToTheAuthoredPlace) {
    LoadWorld(R"({"name": "Target", "position": [1, 2, 3]},)" +
              Sphere("Sphere", 10, R"({"type": "PositionLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"},
                                       "TargetPosition": [11, 12, 13], "TargetPositionAsStart": true,
                                       "UpdateX": true, "UpdateY": true, "UpdateZ": true})"));
    Step(kFrame);
    EXPECT_EQ(T("Target").localPosition(), Vec3(11, 12, 13));
    MovePlayer({10.2f, 0, 0});
    MovePlayer({0, 0, 0}, 2);
    EXPECT_VEC_NEAR(T("Target").localPosition(), Vec3(1, 2, 3), 1e-5f);
}

TEST_F(DistanceMembersTest, RotationSphereTakesTheRotationItWasLeftInAsTheNextVisitsFarValue) {
    LoadWorld(R"({"name": "Target"},)" + Sphere("Sphere", 10, R"({"type": "RotationLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"},
                                                                  "TargetRotation": [40, 90, 0], "UpdateY": true})"));
    test::LogCapture log;
    Step(kFrame);
    MovePlayer({10.2f, 0, 0});
    MovePlayer({5, 0, 0}, 2);
    // Only y turns; x keeps the target's own angle.
    EXPECT_VEC_NEAR(T("Target").localRotation() * Vec3(0, 0, 1), Vec3(1, 0, 0), 1e-5f);
    MovePlayer({7.6f, 0, 0}, 2);
    MovePlayer({30, 0, 0});
    const Quat left = T("Target").localRotation();
    MovePlayer({10.2f, 0, 0}, 2);  // in again at the rim: the far value is where it was left
    EXPECT_LT(math::Angle(T("Target").localRotation(), left), 1e-2f);
    EXPECT_EQ(log.Count("ok"), 2);
}

TEST_F(DistanceMembersTest, ScaledScaleSphereMeasuresInItsOwnScaleAndKeepsTheLastWrite) {
    // Radius 5 and depth 2.5 at scale 2: the blend runs from 10 to 5, and LerpDistance is stored scaled.
    LoadWorld(R"({"name": "Target", "scale": [2, 2, 2]},)" +
              Sphere("Sphere", 5, R"({"type": "ScaleLerpSphere", "LerpDistance": 2.5, "Target": {"ref": "Target"},
                                      "TargetScale": 4, "TargetScaleAsInitialScale": true})",
                     R"("scale": [2, 2, 2], )"));
    auto* s = Find("Sphere")->GetComponent<game::ScaleLerpSphere>();
    Step(kFrame);
    EXPECT_EQ(s->LerpDistance, 5);
    EXPECT_EQ(s->Difference, 5);
    // Swapped ends: it starts at TargetScale and grows back to its authored 2 as the player comes in.
    EXPECT_EQ(T("Target").localScale(), Vec3(4));
    MovePlayer({10.2f, 0, 0});
    MovePlayer({7.6f, 0, 0}, 2);  // raw factor 0.5
    EXPECT_NEAR(T("Target").localScale().x, 3, 1e-5f);
    MovePlayer({5.1f, 0, 0}, 2);
    const float last = T("Target").localScale().x;
    EXPECT_GT(last, 2.0f);
    MovePlayer({2, 0, 0}, 2);  // below 0: nothing more is written, just short of the near value
    EXPECT_EQ(T("Target").localScale().x, last);
    EXPECT_EQ(s->LerpFloat, 0);
}

TEST_F(DistanceMembersTest, ParticleSphereCrossFadesTheTwoForests) {
    LoadWorld(R"({"name": "Foresta", "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 25}}]},
                 {"name": "ForestaTemp", "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 1}}]},)" +
              Sphere("Sphere", 10, R"({"type": "ParticleLerpSphere", "LerpDistance": 5, "Foresta": {"ref": "Foresta"},
                                       "ForestaTemp": {"ref": "ForestaTemp"}})"));
    Step(kFrame);
    auto rate = [](const char* n) { return Find(n)->GetComponent<ParticleSystem>()->emission.rateOverTime.constant; };
    MovePlayer({10.2f, 0, 0});
    MovePlayer({0, 0, 0}, 2);
    EXPECT_EQ(rate("Foresta"), 2);       // a tenth of 25, rounded down
    EXPECT_EQ(rate("ForestaTemp"), 25);  // the full rate
    MovePlayer({30, 0, 0}, 2);
    EXPECT_EQ(rate("Foresta"), 2);  // left as they are
}

TEST_F(DistanceMembersTest, StartSizeSphereReactsToThePlayerLayerAndTheWalkersDistance) {
    // The sphere on a walker, scaled by 2: radius 10, depth 5. The walker reports 9 at entry.
    LoadWorld(R"({"name": "Walker", "components": [{"type": "TestWalker", "distance": 9},
                                                    {"type": "ParticleSystem", "main": {"startSize": 2}}],
                  "children": [)" +
                  Sphere("Sphere", 5, R"({"type": "ParticleStartSizeSphere", "LerpDistance": 2.5, "ps": {"ref": "Walker"}, "TargetSize": 1.25})",
                         R"("scale": [2, 2, 2], )") +
                  R"(]},
                 {"name": "Tagged", "tag": "Player", "position": [40, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
                     {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})",
              {30, 0, 0});
    auto size = [] { return Find("Walker")->GetComponent<ParticleSystem>()->main.startSize.constant; };
    Step(kFrame);
    // Tagged "Player" but on the default layer: ignored.
    Find("Tagged")->transform().SetPosition({6.8f, 0, 0});
    Step(kFrame, 3);
    EXPECT_EQ(size(), 2);
    Find("Tagged")->transform().SetPosition({40, 0, 0});
    // On the "Player" layer, whatever its tag.
    player->SetTag("Untagged");
    MovePlayer({9.5f, 0, 0});
    MovePlayer({6.8f, 0, 0}, 2);  // (6.8 - 5) / (9 - 5) = 0.45, eased 0.42525: 1.25 + 0.75 x 0.42525 = 1.5689
    EXPECT_FLOAT_EQ(size(), 1.57f);
    MovePlayer({7.0f, 0, 0}, 2);  // eased 0.5: 1.625, a half: to the even 1.62
    EXPECT_FLOAT_EQ(size(), 1.62f);
}

TEST_F(DistanceMembersTest, FlySpeedSphereResetsBeyondTheRimAndHoldsInside) {
    LoadWorld(Sphere("Sphere", 10, R"({"type": "FlySpeedSphere", "LerpDistance": 5, "TargetSpeed": 1, "InitialSpeed": 3})"), {30, 0, 0},
              R"(, {"type": "FlyCamera", "enabled": false, "speed": 2})");
    auto* fly = player->GetComponent<game::FlyCamera>();
    test::LogCapture log;
    Step(kFrame);
    MovePlayer({10.3f, 0, 0});  // in the trigger, beyond the sphere's radius: the initial speed, every step
    EXPECT_EQ(fly->speed, 3);
    EXPECT_EQ(fly->walkSpeed, 0.6f * 3);
    fly->speed = 7;
    fly->walkSpeed = 7;
    Step(kFrame);
    EXPECT_EQ(fly->speed, 3);      // set again
    EXPECT_EQ(fly->walkSpeed, 7);  // the factor did not change
    MovePlayer({7.5f, 0, 0});
    EXPECT_FLOAT_EQ(fly->speed, 2);
    EXPECT_FLOAT_EQ(fly->walkSpeed, 1.2f);
    MovePlayer({2, 0, 0});
    EXPECT_EQ(fly->speed, 1);
    EXPECT_FLOAT_EQ(fly->walkSpeed, 1.2f);  // untouched inside
    EXPECT_EQ(log.Count("ok"), 1);
}

TEST_F(DistanceMembersTest, APlayerAppearingDeepInsideARuleBSphereSwitchesAtTheInnerRadius) {
    LoadWorld(R"({"name": "Target"},)" + Sphere("Sphere", 10, R"({"type": "PositionLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"},
                                                                  "TargetPosition": [10, 0, 0], "UpdateX": true})"));
    test::LogCapture log(LogLevel::Warning);
    Step(kFrame);
    MovePlayer({3, 0, 0});  // 3 - 5 < 0: no depth to blend over
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    MovePlayer({4, 0, 0});
    EXPECT_EQ(T("Target").localPosition(), Vec3(0, 0, 0));  // the factor stays 0 from the start: nothing to write
    MovePlayer({6, 0, 0});
    EXPECT_EQ(T("Target").localPosition(), Vec3(0, 0, 0));  // beyond the inner radius: the far value
    MovePlayer({4.5f, 0, 0});
    EXPECT_EQ(T("Target").localPosition(), Vec3(10, 0, 0));  // within it: the near value, never NaN
}

}  // namespace
