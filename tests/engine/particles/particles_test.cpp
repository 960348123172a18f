// Particle movement and data: simulation space, gravity, shapes, reading and writing particles, drawing data.
#include <gtest/gtest.h>

#include "engine/particles/particles_module.h"
#include "engine/render/mesh.h"
#include "tests/engine/particles/particle_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Follows single particles rather than counts: where they start, how they move, and what is handed
// out for drawing. Systems are mostly built with playOnAwake off and filled by Emit, so a test
// knows which particles exist before it steps. Results are read in two ways: GetParticles copies
// out the simulation state, which SetParticles can write back, while LiveParticles gives the
// drawing data together with its count. The shape cases share one test body and bring their own
// check function.
constexpr double kParticlesFrame = 1.0 / 60.0;

class ParticleMotion : public test::EngineTest {};

// Both systems emit at x = 1 and are then moved to x = 5 and turned. The local particle sits at
// its system's origin and so is drawn at 5, while the world particle stays at 1.
TEST_F(ParticleMotion, LocalParticlesFollowTheirSystemWorldParticlesStay) {
    auto make = [](ParticleSimulationSpace space) {
        return test::MakeSystem("ps", Vec3(0), [space](ParticleSystem& s) {
            test::Still(s);
            s.main.simulationSpace = space;
            s.main.playOnAwake = false;
        });
    };
    ParticleSystem* local = make(ParticleSimulationSpace::Local);
    ParticleSystem* world = make(ParticleSimulationSpace::World);
    for (ParticleSystem* ps : {local, world}) {
        ps->transform().SetPosition(Vec3(1, 0, 0));
        ps->Emit(1);
    }
    Step(kParticlesFrame);
    for (ParticleSystem* ps : {local, world}) {
        ps->transform().SetPosition(Vec3(5, 0, 0));
        ps->transform().SetRotation(math::Euler(0, 90, 0));
    }
    Step(kParticlesFrame);
    // LiveParticles writes the number of live particles here; the test needs just the first entry.
    size_t n = 0;
    EXPECT_VEC_NEAR(local->LiveParticles(n)[0].position, Vec3(5, 0, 0), 1e-4f);
    EXPECT_VEC_NEAR(world->LiveParticles(n)[0].position, Vec3(1, 0, 0), 1e-4f);
    // Velocities follow the same rule: a local particle's heading turns with its system.
    local->Clear();
    world->Clear();
    EmitParams p;
    // Given in the system's own frame for a local particle. The system is turned 90 degrees about
    // y, so one second at speed 1 carries the particle one unit along the turned z axis. The
    // tolerance of 0.05 is three frames of travel.
    p.velocity = Vec3(0, 0, 1);
    p.position = Vec3(0);
    local->Emit(p, 1);
    Step(kParticlesFrame, 60);
    EXPECT_VEC_NEAR(local->LiveParticles(n)[0].position, Vec3(5, 0, 0) + math::Euler(0, 90, 0) * Vec3(0, 0, 1), 0.05f);
}

TEST_F(ParticleMotion, GravityModifierScalesWorldGravityInEitherSpace) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [space](ParticleSystem& s) {
            test::Still(s);
            s.main.simulationSpace = space;
            s.main.gravityModifier = 0.5f;
            s.main.playOnAwake = false;
        });
        // Turning about x takes the system's own y axis away from the vertical. In local space the
        // pull must therefore be converted into the system's frame, or the particle would drift
        // along z, which the checks on x and z would catch.
        ps->transform().SetRotation(math::Euler(90, 0, 0));  // gravity still points down
        ps->Emit(1);
        Step(kParticlesFrame, 60);
        size_t n = 0;
        const ParticleInstance* p = ps->LiveParticles(n);
        ASSERT_EQ(n, 1u);
        // v = g t, x = g t² / 2 summed step by step: 0.5 · 9.81 · (1 + 1/60) / 2 below the start.
        EXPECT_NEAR(p[0].position.y, -0.5f * 9.81f * (1 + 1.0f / 60) / 2, 0.01f) << int(space);
        EXPECT_NEAR(p[0].position.x, 0, 1e-4f);
        EXPECT_NEAR(p[0].position.z, 0, 1e-4f);
        // Removes this pass's system and runs a frame of zero length before the other space is
        // tried.
        Destroy(&ps->gameObject());
        Step(0);
    }
}

struct ShapeCase {
    const char* name;
    ParticleShapeType type;
    // 1 fills the shape up to its radius, 0 keeps the particles on its surface or rim.
    float radiusThickness;
    // For the box these are full edge lengths, so (1, 2, 4) allows ±0.5, ±1 and ±2 about the
    // centre.
    Vec3 scale;
    // Checks one particle's start position and direction (both in the system's frame).
    std::function<void(const Vec3& position, const Vec3& direction)> check;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleShapes : public test::EngineTest, public ::testing::WithParamInterface<ShapeCase> {};

// Positions are read straight after Emit without a step, so they are still the starting points. A
// start speed of 1 makes the velocity double as the heading. The system stands at x = 10 in world
// space, and subtracting that gives the check positions relative to the shape.
TEST_P(ParticleShapes, StartInsideTheirShapeHeadingItsWay) {
    const ShapeCase& c = GetParam();
    auto mesh = std::make_shared<Mesh>();
    // Each vertex lies on a different axis at a different distance, with its normal along that
    // axis, so a wrong vertex, scale or normal shows up. The mesh is assigned in every case,
    // though only the mesh shape is expected to use it.
    mesh->vertices = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    mesh->normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(10, 0, 0), [&](ParticleSystem& s) {
        s.main.startSpeed = 1;
        s.main.startLifetime = 100;
        s.main.simulationSpace = ParticleSimulationSpace::World;
        s.main.playOnAwake = false;
        s.shape.shapeType = c.type;
        s.shape.radius = 2;
        s.shape.radiusThickness = c.radiusThickness;
        s.shape.angle = 30;
        s.shape.scale = c.scale;
        s.shape.mesh = mesh;
    });
    ps->Emit(200);
    std::vector<Particle> out;
    ASSERT_EQ(ps->GetParticles(out), 200);
    for (const Particle& p : out) {
        c.check(p.position - Vec3(10, 0, 0), p.velocity);
        // One bad particle is enough; this avoids up to 200 repeats of the same failure.
        if (::testing::Test::HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleShapes,
    ::testing::Values(
        ShapeCase{"sphere_volume", ParticleShapeType::Sphere, 1, Vec3(1),
                  [](const Vec3& p, const Vec3& d) {
                      EXPECT_LE(glm::length(p), 2.0001f);
                      EXPECT_NEAR(glm::length(d), 1, 1e-4f);
                      // Too close to the centre the direction from it is numerically meaningless,
                      // and normalizing a zero vector would divide by zero.
                      if (glm::length(p) > 1e-3f) {
                          EXPECT_GT(glm::dot(glm::normalize(p), d), 0.999f);
                      }
                  }},
        ShapeCase{"sphere_surface", ParticleShapeType::Sphere, 0, Vec3(1),
                  [](const Vec3& p, const Vec3&) { EXPECT_NEAR(glm::length(p), 2, 1e-3f); }},
        ShapeCase{"hemisphere", ParticleShapeType::Hemisphere, 1, Vec3(1), [](const Vec3& p, const Vec3&) { EXPECT_GE(p.z, 0); }},
        ShapeCase{"cone", ParticleShapeType::Cone, 1, Vec3(1),
                  [](const Vec3& p, const Vec3& d) {
                      EXPECT_NEAR(p.z, 0, 1e-5f);
                      EXPECT_LE(glm::length(p), 2.0001f);
                      // Headings spread up to 30 degrees from z, so their z part is at least cos
                      // 30°, about 0.866.
                      EXPECT_GE(d.z, std::cos(30 * kDeg2Rad) - 1e-4f);
                  }},
        ShapeCase{"box_by_scale", ParticleShapeType::Box, 1, Vec3(1, 2, 4),
                  [](const Vec3& p, const Vec3& d) {
                      EXPECT_LE(std::fabs(p.x), 0.5f);
                      EXPECT_LE(std::fabs(p.y), 1.0f);
                      EXPECT_LE(std::fabs(p.z), 2.0f);
                      EXPECT_EQ(d, Vec3(0, 0, 1));
                  }},
        ShapeCase{"circle_rim", ParticleShapeType::Circle, 0, Vec3(1),
                  [](const Vec3& p, const Vec3& d) {
                      EXPECT_NEAR(p.z, 0, 1e-5f);
                      EXPECT_NEAR(glm::length(p), 2, 1e-3f);
                      EXPECT_GT(glm::dot(glm::normalize(p), d), 0.999f);
                  }},
        ShapeCase{"mesh_vertices", ParticleShapeType::Mesh, 1, Vec3(1, 2, 4),
                  [](const Vec3& p, const Vec3& d) {
                      // Vertices (1,0,0), (0,2,0), (0,0,3) scaled by (1, 2, 4), each along its normal.
                      bool onVertex = p == Vec3(1, 0, 0) || p == Vec3(0, 4, 0) || p == Vec3(0, 0, 12);
                      // Streams the position because a bare false would not say which point was
                      // wrong.
                      EXPECT_TRUE(onVertex) << p.x << "," << p.y << "," << p.z;
                      // Scaling moves these points along their own axes, so the direction from the
                      // origin still equals the normal.
                      EXPECT_NEAR(glm::dot(glm::normalize(p), d), 1, 1e-4f);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleMotion, ParticlesReadChangedAndWrittenBack) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.main.simulationSpace = ParticleSimulationSpace::World;
        s.main.startColor = Color(1, 0, 0, 1);
        s.main.playOnAwake = false;
    });
    ps->Emit(4);
    std::vector<Particle> buf;
    ASSERT_EQ(ps->GetParticles(buf), 4);
    buf[0].startColor = Color(0, 1, 0, 1);
    buf[1].position = Vec3(3, 2, 1);
    buf[2].remainingLifetime = -1;  // removed
    buf[3].velocity = Vec3(0, 6, 0);
    // The particle with negative lifetime is gone as soon as the list is written, without a step,
    // leaving 3 of 4.
    ps->SetParticles(buf, 4);
    EXPECT_EQ(ps->particleCount(), 3);
    size_t n = 0;
    const ParticleInstance* drawn = ps->LiveParticles(n);
    ASSERT_EQ(n, 3u);
    int greens = 0, moved = 0;
    for (size_t i = 0; i < n; ++i) {
        // Removal may change the order, so the edited particles are found by their values and not
        // by index.
        greens += drawn[i].color == Color(0, 1, 0, 1);
        moved += drawn[i].position == Vec3(3, 2, 1);
    }
    EXPECT_EQ(greens, 1);
    EXPECT_EQ(moved, 1);
    Step(kParticlesFrame, 30);
    std::vector<Particle> later;
    ps->GetParticles(later);
    int rising = 0;
    // Half a second at 6 units per second lifts the particle to about 3, just over the threshold.
    // Its velocity must still be exactly 6, as nothing here slows it.
    for (const Particle& p : later) rising += p.position.y > 2.9f && p.velocity.y == 6;
    EXPECT_EQ(rising, 1);

    // A caller's fixed buffer takes what fits; a longer list than the limit is cut to it.
    Particle two[2];
    EXPECT_EQ(ps->GetParticles(std::span<Particle>(two, 2)), 2);
    ps->main.maxParticles = 2;
    // The count of -1 stands for the whole list, not for an empty one, so the limit of 2 decides
    // how many stay.
    ps->SetParticles(later, -1);
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleMotion, ColourOverLifetimeTintsWhatIsDrawn) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.main.startLifetime = 1;
        s.main.startColor = Color(1, 0.5f, 1, 1);
        s.main.playOnAwake = false;
        s.colorOverLifetime.enabled = true;
        // Colour keys come first and alpha keys second, each as a value and a time: white to
        // black, and opaque to clear, over the lifetime.
        s.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color(0, 0, 0), 1}}, {{1, 0}, {0, 1}});
    });
    ps->Emit(1);
    // Two steps of 0.25 s bring the particle to half of its one second life, where both gradients
    // stand at 0.5. Green starts at 0.5 and is tinted by 0.5, which gives 0.25.
    Step(0.25, 2);
    std::vector<Particle> p;
    ps->GetParticles(p);
    ASSERT_EQ(p.size(), 1u);
    Color c = p[0].GetCurrentColor(*ps);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    size_t n = 0;
    EXPECT_NEAR(ps->LiveParticles(n)[0].color.a, 0.5f, 1e-4f);
    // The tint is applied when the colour is asked for, so the stored start colour must stay as it
    // was.
    EXPECT_EQ(p[0].startColor, Color(1, 0.5f, 1, 1));
}

TEST_F(ParticleMotion, RotationIsGivenInRadiansAndDrawnInDegrees) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.main.startRotation = kPi / 2;
        s.main.playOnAwake = false;
    });
    ps->Emit(1);
    size_t n = 0;
    // π/2 radians are 90 degrees.
    EXPECT_NEAR(ps->LiveParticles(n)[0].rotation, 90, 1e-3f);
}

TEST_F(ParticleMotion, DeathSubEmitterFiresWhereTheParticleDied) {
    // Built first because the other system's sub-emitter entry needs its pointer. Its own emission
    // is off, so the particles found in it at the end come from the death.
    ParticleSystem* sparks = test::MakeSystem("sparks", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.main.simulationSpace = ParticleSimulationSpace::World;
        s.emission.enabled = false;
    });
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [&](ParticleSystem& s) {
        test::Still(s);
        s.main.startLifetime = 0.1f;
        s.main.simulationSpace = ParticleSimulationSpace::World;
        s.main.playOnAwake = false;
        s.subEmitters.enabled = true;
        s.subEmitters.subEmitters.push_back({sparks, SubEmitterType::Death, 3, true});
    });
    EmitParams p;
    p.position = Vec3(4, 0, 0);
    p.startColor = Color(0, 0, 1, 1);
    ps->Emit(p, 1);
    // Ten frames are about 0.17 s, past the 0.1 s lifetime. The three sparks live for 100 s and
    // are still there to be read, at the place of the death and in the dead particle's blue.
    Step(kParticlesFrame, 10);
    std::vector<Particle> out;
    ASSERT_EQ(sparks->GetParticles(out), 3);
    EXPECT_EQ(out[0].position, Vec3(4, 0, 0));
    EXPECT_EQ(out[0].startColor, Color(0, 0, 1, 1));
}

}  // namespace
