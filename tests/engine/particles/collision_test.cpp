// The collision module: bounce, damping and lifetime loss on the physics world, and the collision events.
#include <gtest/gtest.h>

#include "engine/scene/layers.h"
#include "tests/engine/particles/particle_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// One particle is fired straight down at a ground box, and each case varies the collision settings
// to see what is left of it and how fast it moves. The ground and the particle object both carry a
// log component, so the hit is checked from both sides: who was told, and which events the system
// reports. The system never plays by itself; the particle is emitted by hand, and the steps that
// follow carry it to the ground at the fixed frame time defined here.
constexpr double kCollisionFrame = 1.0 / 60.0;

// Logs OnParticleCollision and, on the hit object, reads the hitting system's events with itself.
class ParticleHitLog : public Behaviour {
public:
    std::vector<std::string> others;
    std::vector<ParticleCollisionEvent> events;
    void OnParticleCollision(GameObject& other) override {
        others.push_back(other.name());
        // Null when this log sits on the particle object, because the other side is then the
        // ground; events is therefore filled only on the ground's log.
        if (auto* ps = other.GetComponent<ParticleSystem>()) {
            std::vector<ParticleCollisionEvent> mine;
            // Asks for the collisions with this object only, and does so inside the callback,
            // while the events of the current frame are at hand.
            ps->GetCollisionEvents(gameObject(), mine);
            events.insert(events.end(), mine.begin(), mine.end());
        }
    }
};

struct BounceCase {
    const char* name;
    float bounce, dampen, lifetimeLoss, minKillSpeed;
    bool maskOutGround;
    // Also 1 when the ground is masked out, where the particle is still there because it hit
    // nothing.
    int alive;          // particles left after the hit
    float speedAfter;   // upward speed after the hit (when alive)
    friend void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleCollision : public test::EngineTest, public ::testing::WithParamInterface<BounceCase> {
protected:
    void SetUp() override {
        // The centre is half the height below zero, which puts the top surface at y = 0.
        ground = test::StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
        groundLog = ground->AddComponent<ParticleHitLog>();
    }
    ParticleSystem* Falling(const BounceCase& c) {
        ParticleSystem* ps = test::MakeSystem("ps", Vec3(0, 2, 0), [&](ParticleSystem& s) {
            test::Still(s);
            s.main.simulationSpace = ParticleSimulationSpace::World;
            // A size of 0.2 means a radius of 0.1, so contact comes with the centre at y = 0.1,
            // after 1.9 / 5 = 0.38 s.
            s.main.startSize = 0.2f;
            s.main.playOnAwake = false;
            s.collision.enabled = true;
            s.collision.bounce = c.bounce;
            s.collision.dampen = c.dampen;
            s.collision.lifetimeLoss = c.lifetimeLoss;
            s.collision.minKillSpeed = c.minKillSpeed;
            // ~1u clears bit 0 and leaves the other 31 layers set.
            if (c.maskOutGround) s.collision.collidesWith = LayerMask{~1u};  // the ground is on layer 0
            selfLog = s.gameObject().AddComponent<ParticleHitLog>();
        });
        EmitParams p;
        // With world simulation space, position and velocity are in world units and not relative
        // to the object.
        p.position = Vec3(0, 2, 0);
        p.velocity = Vec3(0, -5, 0);
        ps->Emit(p, 1);
        return ps;
    }
    GameObject* ground = nullptr;
    ParticleHitLog* groundLog = nullptr;
    ParticleHitLog* selfLog = nullptr;
};

TEST_P(ParticleCollision, HitsTheGroundAndReportsIt) {
    const BounceCase& c = GetParam();
    ParticleSystem* ps = Falling(c);
    Step(kCollisionFrame, 30);  // 2 units at 5 per second: the hit comes at about 0.38 s
    EXPECT_EQ(ps->particleCount(), c.alive);
    if (c.maskOutGround) {
        EXPECT_TRUE(groundLog->others.empty());
        std::vector<Particle> p;
        ps->GetParticles(p);
        ASSERT_EQ(p.size(), 1u);
        // Half a second at 5 per second ends near 2 - 2.5 = -0.5, well below the surface.
        EXPECT_LT(p[0].position.y, -0.1f);  // fell through
        return;
    }
    // Exactly one call in 30 frames: a particle that bounced away or came to rest must not report
    // the same contact again.
    ASSERT_EQ(selfLog->others.size(), 1u);
    EXPECT_EQ(selfLog->others[0], "ground");
    ASSERT_EQ(groundLog->others.size(), 1u);
    EXPECT_EQ(groundLog->others[0], "ps");
    ASSERT_EQ(groundLog->events.size(), 1u);
    const ParticleCollisionEvent& e = groundLog->events[0];
    // The point on the ground's surface, not the particle's centre, which is 0.1 higher. The
    // velocity checked below is the one before the bounce.
    EXPECT_VEC_NEAR(e.intersection, Vec3(0, 0, 0), 1e-3f);
    EXPECT_VEC_NEAR(e.normal, Vec3(0, 1, 0), 1e-3f);
    EXPECT_VEC_NEAR(e.velocity, Vec3(0, -5, 0), 1e-3f);
    EXPECT_EQ(e.collider.get(), ground->GetComponent<Collider>());
    // A particle killed by the hit has still reported it, so the checks above hold for the dying
    // cases too.
    if (c.alive) {
        std::vector<Particle> p;
        ps->GetParticles(p);
        EXPECT_NEAR(p[0].velocity.y, c.speedAfter, 1e-3f);
        EXPECT_GE(p[0].position.y, 0.1f - 1e-4f);
    }
}

// The incoming speed is 5. Half dampen leaves 5 * (1 - 0.5) = 2.5; a bounce of 0.1 leaves 0.5,
// which is under the kill speed of 1, so that particle dies; a lifetime loss of 1 takes the whole
// life at once.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCollision,
                         ::testing::Values(BounceCase{"full_bounce", 1, 0, 0, 0, false, 1, 5},
                                           BounceCase{"no_bounce", 0, 0, 0, 0, false, 1, 0},
                                           BounceCase{"damped", 1, 0.5f, 0, 0, false, 1, 2.5f},
                                           BounceCase{"life_lost", 1, 0, 1, 0, false, 0, 0},
                                           BounceCase{"too_slow_dies", 0.1f, 0, 0, 1, false, 0, 0},
                                           BounceCase{"other_layers_only", 1, 0, 0, 0, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
