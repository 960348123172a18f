// Emission: rate over time, bursts, the particle limit, cycles, delays and the play state.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/particles/particle_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Checks how many particles a system holds after a known stretch of simulated time, and what its
// play state says at that moment. A test builds a system through test::MakeSystem, whose setup
// callback sets rate, bursts and limits before the object becomes active, then advances the engine
// with Step and compares counts worked out by hand. Most setups call test::Still first, whose 100
// second lifetime keeps deaths out of the count, so a test about dying sets its own lifetime after
// that call. The frame length below turns frame counts into seconds: 30 frames are half a second.
constexpr double kEmissionFrame = 1.0 / 60.0;

class ParticleEmission : public test::EngineTest {};

struct RateCase {
    const char* name;
    // Particles per simulated second; a fraction is allowed and must add up across frames.
    float rate;
    float startDelay;
    double frameSeconds;
    int frames;
    int expected;
    // GoogleTest finds this through the argument's type and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionRate : public test::EngineTest, public ::testing::WithParamInterface<RateCase> {};

// Nothing dies in the time covered, since Still gives 100 seconds of life, so the live count
// equals the number emitted.
TEST_P(EmissionRate, EmitsRateTimesElapsedTime) {
    const RateCase& c = GetParam();
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [&](ParticleSystem& s) {
        test::Still(s);
        s.emission.rateOverTime = c.rate;
        s.main.startDelay = c.startDelay;
    });
    Step(c.frameSeconds, c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Expected counts are rate times the seconds left after the delay. At 2.5 a second one frame earns
// about 0.04 of a particle, so 120 frames reach 5 only if the remainder is kept between frames.
// Two frames of 0.25 s at 30 a second give 15, so a single step must be able to emit several. A
// delay of 0.5 s leaves half of the one second, hence 5 and not 10.
INSTANTIATE_TEST_SUITE_P(Cases, EmissionRate,
                         ::testing::Values(RateCase{"ten_a_second_for_a_second", 10, 0, kEmissionFrame, 60, 10},
                                           RateCase{"fractional_rate_carries_over", 2.5f, 0, kEmissionFrame, 120, 5},
                                           RateCase{"long_frames", 30, 0, 0.25, 2, 15},
                                           RateCase{"zero_rate", 0, 0, kEmissionFrame, 60, 0},
                                           RateCase{"start_delay_holds_back", 10, 0.5f, kEmissionFrame, 60, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurstCase {
    const char* name;
    ParticleBurst burst;
    float duration;
    bool loop;
    double seconds;
    int expected;
    friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionBursts : public test::EngineTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(EmissionBursts, FireAtTheirTimesWithinTheCycle) {
    const BurstCase& c = GetParam();
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [&](ParticleSystem& s) {
        test::Still(s);
        // With no rate, whatever is counted came from the burst.
        s.emission.rateOverTime = 0;
        s.emission.SetBurst(0, c.burst);
        s.main.duration = c.duration;
        s.main.loop = c.loop;
    });
    // Rounding matters because the division may land just under a whole number: 0.45 s must become
    // 27 frames, and a plain cast could give 26.
    Step(kEmissionFrame, int(std::lround(c.seconds / kEmissionFrame)));
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Builds a burst that fires once unless told otherwise. A cycle count of 0 is used below for a
// burst that repeats until the system's cycle ends.
ParticleBurst Burst(float time, float count, int cycles = 1, float interval = 0.01f) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycleCount = cycles;
    b.repeatInterval = interval;
    return b;
}

INSTANTIATE_TEST_SUITE_P(Cases, EmissionBursts,
                         ::testing::Values(BurstCase{"at_start_in_first_frame", Burst(0, 5), 5, true, kEmissionFrame, 5},
                                           BurstCase{"not_before_its_time", Burst(0.5f, 7), 5, true, 0.45, 0},
                                           BurstCase{"after_its_time", Burst(0.5f, 7), 5, true, 0.55, 7},
                                           BurstCase{"repeats_its_cycles", Burst(0.5f, 7, 3, 0.1f), 5, true, 1.0, 21},
                                           BurstCase{"cycles_cut_by_cycle_end", Burst(0.5f, 2, 0, 0.2f), 1, false, 3.0, 6},
                                           BurstCase{"again_each_loop", Burst(0.2f, 4), 1, true, 2.5, 12},
                                           BurstCase{"once_without_loop", Burst(0.2f, 4), 1, false, 2.5, 4},
                                           BurstCase{"count_rounds_down", Burst(0, 3.9f), 5, true, kEmissionFrame, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmission, LimitCapsRateBurstsAndEmitCalls) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        // Half a second at this rate would give 500 particles on top of the burst of 50, far
        // beyond the limit of 25.
        s.emission.rateOverTime = 1000;
        s.emission.SetBurst(0, Burst(0, 50));
        s.main.maxParticles = 25;
    });
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    // Lowering the limit removes the particles beyond it; zero leaves none.
    ps->main.maxParticles = 10;
    // The new limit is checked after a step, when the system has had a chance to drop the surplus.
    Step(kEmissionFrame);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->main.maxParticles = 0;
    Step(kEmissionFrame);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, DisabledEmissionStillTakesEmitCalls) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.emission.enabled = false;
        s.main.playOnAwake = false;
    });
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // A direct Emit sets a system playing that never started on its own, while the disabled module
    // keeps isEmitting false. The count stays at 3 through the next 30 frames because nothing is
    // added and nothing dies.
    ps->Emit(3);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleEmission, OneCycleEndsEmissionThenThePlayWhenTheLastDies) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.main.duration = 1;
        s.main.loop = false;
        // Has to follow Still, which would otherwise put the lifetime back to 100.
        s.main.startLifetime = 0.5f;
        s.emission.rateOverTime = 10;
    });
    // The checks keep clear of the boundary at 1 s: 57 frames are 0.95 s, still emitting, and 63
    // are 1.05 s, past the cycle but with particles alive. After 103 frames, about 1.72 s, even a
    // particle born at 1 s has outlived its half second, so the play itself is over.
    Step(kEmissionFrame, 57);
    EXPECT_TRUE(ps->isEmitting());
    Step(kEmissionFrame, 6);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    Step(kEmissionFrame, 40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleEmission, LivesEndAfterTheirLifetime) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.emission.rateOverTime = 0;
        s.emission.SetBurst(0, Burst(0, 4));
        s.main.startLifetime = 0.5f;
    });
    // 29 frames are about 0.48 s and 31 about 0.52 s, so the exact lifetime of 0.5 s falls between
    // the checks and rounding cannot decide the result.
    Step(kEmissionFrame, 29);
    EXPECT_EQ(ps->particleCount(), 4);
    Step(kEmissionFrame, 2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, StopPlayPauseAndClear) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.emission.rateOverTime = 10;
    });
    ParticleSystem* child = nullptr;
    {
        GameObject* go = CreateGameObject("child", &ps->transform());
        // Inactive while its component is added and configured, so the child starts to play with
        // these settings and not with the defaults.
        go->SetActive(false);
        child = go->AddComponent<ParticleSystem>();
        test::Still(*child);
        child->emission.rateOverTime = 10;
        go->SetActive(true);
    }
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 5);

    // Stopping keeps what lives; the children stop with their parent.
    ps->Stop();
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 5);
    EXPECT_FALSE(child->isEmitting());

    // Play restarts emission from the start of the cycle.
    ps->Play(false);
    EXPECT_EQ(ps->time(), 0);
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 5);

    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Step(kEmissionFrame, 30);
    // Pause reaches the child too: both hold their 5 through the next half second. The Play after
    // it resumes and adds 5 to each, which is why the child still has 10 once Clear(false) has
    // emptied the parent.
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 5);
    ps->Play();
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 10);
}

TEST_F(ParticleEmission, DeactivationClearsAndActivationPlaysAgain) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.emission.rateOverTime = 10;
    });
    Step(kEmissionFrame, 30);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Step(kEmissionFrame, 30);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    Step(kEmissionFrame, 30);
    // Half a second after reactivation gives 5, so neither the particles from before nor the time
    // spent inactive count.
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleEmission, StandsStillWhileTimeIsStoppedUnlessOnRealTime) {
    ParticleSystem* scaled = test::MakeSystem("scaled", Vec3(0), [](ParticleSystem& s) {
        // Still is not used here: moving particles make any time that passes visible as a changed
        // position.
        s.main.startSpeed = 2;
        s.main.startLifetime = 100;
        s.emission.rateOverTime = 10;
    });
    ParticleSystem* real = test::MakeSystem("real", Vec3(0), [](ParticleSystem& s) {
        s.main.startSpeed = 2;
        s.main.startLifetime = 100;
        s.emission.rateOverTime = 10;
        s.main.useUnscaledTime = true;
    });
    Step(kEmissionFrame, 30);
    std::vector<Particle> before, after;
    scaled->GetParticles(before);
    Time::SetTimeScale(0);
    Step(kEmissionFrame, 30);
    scaled->GetParticles(after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position);
        EXPECT_EQ(after[i].remainingLifetime, before[i].remainingLifetime);
    }
    // The unscaled system ran for both half seconds, 1 s in all at 10 a second.
    EXPECT_EQ(real->particleCount(), 10);
    // The scale is set on Time and not on a system, so it is put back by hand.
    Time::SetTimeScale(1);
}

TEST_F(ParticleEmission, SimulationSpeedScalesTime) {
    ParticleSystem* ps = test::MakeSystem("ps", Vec3(0), [](ParticleSystem& s) {
        test::Still(s);
        s.emission.rateOverTime = 10;
        s.main.simulationSpeed = 2;
    });
    Step(kEmissionFrame, 30);
    // Half a second at double speed is one simulated second, hence 10.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleEmission, FixedSeedRepeatsAndOtherSeedsDiffer) {
    auto make = [](uint32_t seed) {
        return test::MakeSystem("ps", Vec3(0), [seed](ParticleSystem& s) {
            // Replaces the seed of 7 that MakeSystem sets before it runs the setup; automatic
            // seeding is already off.
            s.randomSeed = seed;
            s.main.startSize = MinMaxCurve(0.5f, 2);
            s.main.startLifetime = MinMaxCurve(5, 10);
            s.shape.shapeType = ParticleShapeType::Sphere;
            s.emission.rateOverTime = 0;
            s.emission.SetBurst(0, Burst(0, 20));
        });
    };
    ParticleSystem* a = make(11);
    ParticleSystem* b = make(11);
    ParticleSystem* c = make(12);
    Step(kEmissionFrame);
    std::vector<Particle> pa, pb, pc;
    a->GetParticles(pa);
    b->GetParticles(pb);
    c->GetParticles(pc);
    ASSERT_EQ(pa.size(), 20u);
    int same = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].position, pb[i].position);
        EXPECT_EQ(pa[i].startSize, pb[i].startSize);
        // Adds 1 for a match. Two matches in 20 are tolerated below, since different seeds may
        // still draw equal sizes by chance.
        same += pa[i].startSize == pc[i].startSize;
        EXPECT_GE(pa[i].startSize, 0.5f);
        EXPECT_LE(pa[i].startSize, 2.0f);
    }
    EXPECT_LT(same, 3);
    // A stopped system played again replays its sequence.
    a->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // The burst at time 0 fires again in the first frame, and the sizes must match the first run
    // one by one, so playing again has to start the random sequence over.
    a->Play();
    Step(kEmissionFrame);
    std::vector<Particle> again;
    a->GetParticles(again);
    ASSERT_EQ(again.size(), pa.size());
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(again[i].startSize, pa[i].startSize);
}

}  // namespace
