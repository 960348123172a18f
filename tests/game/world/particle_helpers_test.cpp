// The particle helpers: hits that spawn an enemy or a sound at the first close particle, trigger sounds,
// the vertex emitter and its fade by distance, the field rising by the player's distance and the
// pulsing emission rate.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_pool.h"
#include "game/characters/FadeEnemy.h"
#include "game/world/EmitParticlesOnMeshVertices.h"
#include "game/world/EmissionRate.h"
#include "game/world/ParticleEmissionPingPong.h"
#include "game/world/ParticlesPositionRange.h"
#include "game/world/PlaySoundOnParticleTrigger.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;

namespace {

// Checks the particle helper components by loading small JSON scenes, emitting particles at chosen
// points, stepping the clock and reading back particles, spawned copies or the audio source. The
// fixture finds objects and emits single particles with fixed properties; the scenes switch off
// the systems' own emission where a test counts its own particles. Order matters: load, then emit,
// then step, because the effects are looked for only after a step. Several tests pair particle i
// with input i, so they rely on particles being read back in emission order. The fade formula is
// also tested alone, without a world.
class ParticleHelpersTest : public test::WorldTest {
protected:
    // A fixed seed, set anew for each test, makes the random draws repeatable from run to run.
    ParticleHelpersTest() { Random::InitState(7041); }
    // Looks only at names, not at the active flag, so it also serves for the inactive templates. A
    // spawned copy carries its template's name; the first match in root order is returned, and the
    // tests take that to be the template. Null if no root has the name.
    static GameObject* Root(const std::string& name) {
        for (GameObject* go : SceneManager::GetActiveScene().rootObjects())
            if (go->name() == name) return go;
        return nullptr;
    }
    // The path must exist, because the result of Find is used unchecked.
    static ParticleSystem* System(const std::string& path) { return Find(path)->GetComponent<ParticleSystem>(); }
    // Emits exactly one particle. With the default zero velocity it stays where it was put, and a
    // lifetime of 10 seconds outlasts the few frames these tests step, so a drop in the count
    // comes from the component under test and not from age.
    static void EmitAt(ParticleSystem& ps, Vec3 at, Color colour, Vec3 velocity = Vec3(0)) {
        EmitParams p;
        p.position = at;
        p.velocity = velocity;
        p.startColor = colour;
        p.startSize = 0.1f;
        p.startLifetime = 10;
        ps.Emit(p, 1);
    }
};

// A particle stream (a child of the monster, in world space, colliding) aimed at a wall carrying the
// hit component, and the two templates it may copy.
std::string HitScene(const std::string& component) {
    // The wall is 1 thick around x = 5 and 4 high around y = 1, so its near face is at x = 4.5 and
    // its top at y = 3; kHit and the contact test depend on both. The text is a bare list of
    // objects without brackets, so a caller can append more after a comma. The stream neither
    // plays on awake nor emits, which leaves the test's own particles as the only ones.
    return R"({"name": "Wall", "position": [5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 4, 4]}, )" + component + R"(]},
        {"name": "Pooled", "active": false, "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
            {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]},
            {"type": "FadeEnemy", "ItemSprite": {"ref": "Pooled", "type": "MeshRenderer"}}]},
        {"name": "Sound", "active": false, "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"name": "Monster", "children": [{"name": "Stream", "components": [
            {"type": "ParticleSystem", "main": {"playOnAwake": false, "simulationSpace": 1, "startSpeed": 0, "maxParticles": 20},
             "emission": {"enabled": false}, "collision": {"enabled": true, "bounce": 0}}]}]})";
}

const Vec3 kHit(4.5f, 1, 0);  // where the stream's moving particle meets the wall
struct Candidate {
    Vec3 offset;  // from the hit point
    float alpha;
};
// These offsets point away from the wall, to x = 3.5, 4.0 and 4.2, so the still particles never
// touch it and cause no hit of their own. The squared distance of kNear is 0.25 + 0.09 = 0.34.
const Vec3 kParticleFar(-1, 0, 0);          // 1 away squared: out of reach
const Vec3 kNear(-0.5f, 0, 0.3f);   // 0.34: in reach of an enemy, not of a sound
const Vec3 kClose(-0.3f, 0, 0);     // 0.09: in reach of both

struct HitCase {
    const char* name;
    const char* component;             // the wall's hit component
    std::vector<Candidate> candidates;  // still particles, in emission order, before the moving one
    // Also the number from which the expected colour is worked out, since the blue channel carries
    // the index.
    int spawned;                        // index of the candidate copied at, or -1
    bool spent;                         // that particle is gone
    // GoogleTest finds this when it prints the parameter; without it a failure would show the
    // struct's raw bytes.
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleHitTest : public ParticleHelpersTest, public ::testing::WithParamInterface<HitCase> {};

// Lays out the still candidates, then sends one moving particle into the wall to cause the hit.
// The component is expected to walk the particles in emission order and stop at the first within
// reach, whether or not that one is visible enough to spawn a copy.
TEST_P(ParticleHitTest, TheFirstParticleInReachDecidesAndOnlyAVisibleOneSpawns) {
    const HitCase& c = GetParam();
    // The enemy spawner gets the pooled enemy as its template, the sound spawner the audio object.
    // The expected counts are exact, so a RandomDivider of 1 must leave nothing to chance.
    LoadWorld(HitScene(std::string(R"({"type": ")") + c.component +
                       R"(", "RandomDivider": 1, "spawnTarget": {"ref": ")" + (std::string(c.component) == "SpawnOnParticleCollision" ? "Pooled" : "Sound") + R"("}})"));
    GameObject* prefab = Root(std::string(c.component) == "SpawnOnParticleCollision" ? "Pooled" : "Sound");
    ParticleSystem* ps = System("Monster/Stream");
    // Blue is 0.1 times the index, so the colour found on the copy tells which candidate it was
    // taken from: index 1 gives 0.1.
    for (size_t i = 0; i < c.candidates.size(); ++i)
        EmitAt(*ps, kHit + c.candidates[i].offset, Color(1, 0.5f, 0.1f * float(i), c.candidates[i].alpha));
    // It starts 1.5 before the wall's face and flies at 10 per second, so it arrives after 0.15
    // seconds, within the frames stepped below. It ends up at the hit point itself, and its alpha
    // of 0 keeps it from passing for a visible particle there. Emitting it last puts it behind the
    // candidates.
    EmitAt(*ps, Vec3(3, 1, 0), Color(1, 1, 1, 0), Vec3(10, 0, 0));  // the one that hits, itself clear
    // Counted after the emissions, so the only expected change is the one spent particle.
    const int before = ps->particleCount();
    Step(kFrame, 8);
    // An assertion rather than an expectation, because the lookup of the copy below makes sense
    // only if one was spawned.
    ASSERT_EQ(ObjectPool::SpawnedCount(*prefab), c.spawned < 0 ? 0 : 1);
    EXPECT_EQ(ps->particleCount(), before - (c.spent ? 1 : 0));
    if (c.spawned < 0) return;
    const Candidate& at = c.candidates[size_t(c.spawned)];
    GameObject* copy = nullptr;
    // The copy shares the template's name, so it is told apart by being a different object and
    // active; the template itself stays inactive.
    for (GameObject* go : SceneManager::GetActiveScene().rootObjects())
        if (go->name() == prefab->name() && go != prefab && go->activeSelf()) copy = go;
    ASSERT_NE(copy, nullptr);
    EXPECT_VEC_NEAR(copy->transform().position(), kHit + at.offset, 1e-4f);
    EXPECT_EQ(copy->transform().rotation(), Quat(1, 0, 0, 0));
    // Only the pooled enemy carries a FadeEnemy, so a sound copy skips this block.
    if (auto* fade = copy->GetComponent<game::FadeEnemy>()) {
        const Color colour(1, 0.5f, 0.1f * float(c.spawned), at.alpha);
        // The particle's colour has to reach both the fade's starting colour and the material, or
        // the enemy would not look like the particle it replaces.
        EXPECT_EQ(fade->StartColor, colour);
        EXPECT_EQ(copy->GetComponent<MeshRenderer>()->material()->color(), colour);
        // Monster is the parent of the stream, not the object that was hit.
        EXPECT_EQ(fade->mostro.get(), Find("Monster"));
        EXPECT_GT(fade->lifetime, 0.0f);  // its life has begun
    }
}

// In the second case the first particle in reach has alpha 0.6 and ends the search, so the opaque
// one behind it is not tried. The third puts the limit itself to the test: 0.7 is still too faint,
// so alpha must be above it. In the last case the sound passes over kNear, which an enemy would
// take, and uses kClose at index 1; the particle is kept, so the count stays the same.
INSTANTIATE_TEST_SUITE_P(
    Hits, ParticleHitTest,
    ::testing::Values(
        HitCase{"enemy_from_the_first_in_reach", "SpawnOnParticleCollision", {{kParticleFar, 1}, {kNear, 1}, {kClose, 1}}, 1, true},
        HitCase{"clear_first_in_reach_spawns_nothing", "SpawnOnParticleCollision", {{kNear, 0.6f}, {kClose, 1}}, -1, false},
        HitCase{"alpha_of_seven_tenths_is_too_faint", "SpawnOnParticleCollision", {{kClose, 0.7f}}, -1, false},
        HitCase{"nothing_in_reach", "SpawnOnParticleCollision", {{kParticleFar, 1}}, -1, false},
        HitCase{"sound_needs_a_closer_particle_that_lives_on", "PlaySoundOnParticleHit", {{kNear, 1}, {kClose, 1}}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same component also answers to solid bodies. The ball's lowest point starts at 3.6 - 0.5 =
// 3.1 and falls 0.1 onto the wall's top. The stone drops from the same height but has no layer
// set, and touches near x = 5.5, so a copy made for it would fail the check on x.
TEST_F(ParticleHelpersTest, ABodyOnTheEnemiesLayerLeavesACopyAtItsContact) {
    LoadWorld(HitScene(R"({"type": "SpawnOnParticleCollision", "spawnTarget": {"ref": "Sound"}})") +
              R"(, {"name": "Ball", "layer": "NPC", "position": [5, 3.6, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
                                                                                           {"type": "Rigidbody"}]},
                 {"name": "Stone", "position": [5.5, 3.6, 1], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]})");
    Step(kFrame, 20);
    int copies = 0;
    // Root returns the template here, the first object of that name, so the loop counts only the
    // copies.
    for (GameObject* go : SceneManager::GetActiveScene().rootObjects())
        if (go->name() == "Sound" && go != Root("Sound")) {
            ++copies;
            EXPECT_NEAR(go->transform().position().y, 3, 0.05f);  // on the wall's top
            EXPECT_NEAR(go->transform().position().x, 5, 0.05f);
        }
    // The ball may touch more than once while it settles, so the number of copies is not fixed.
    EXPECT_GE(copies, 1);
}

struct TriggerCase {
    const char* name;
    bool kill;
};

class ParticleTriggerSoundTest : public ParticleHelpersTest, public ::testing::WithParamInterface<TriggerCase> {};

// The zone is a 2 by 2 by 2 box around (0, 1, 0), so it spans heights 0 to 2. A particle at height
// 5 stays outside and must not set off a sound; the next two appear inside it and count as
// entering.
TEST_P(ParticleTriggerSoundTest, EnteringParticlesPlayARandomClipAndAreSpentOnlyWhenAsked) {
    LoadWorld(std::string(R"({"name": "Zone", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
        {"name": "Rain", "components": [
            {"type": "ParticleSystem", "main": {"playOnAwake": false, "simulationSpace": 1, "startSpeed": 0}, "emission": {"enabled": false},
             "trigger": {"enabled": true, "enter": 2, "colliders": [{"ref": "Zone", "type": "BoxCollider"}]}},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "PlaySoundOnParticleTrigger", "aSource": {"ref": "Rain", "type": "AudioSource"}, "KillOnTrigger": )") +
              (GetParam().kill ? "true" : "false") + R"(,
             "CollisionClips": ["audio/footsteps/Sand1.ogg", "audio/footsteps/Sand2.ogg"]}]})");
    ParticleSystem* ps = System("Rain");
    auto* source = Find("Rain")->GetComponent<AudioSource>();
    auto* sound = Find("Rain")->GetComponent<game::PlaySoundOnParticleTrigger>();
    EmitAt(*ps, Vec3(0, 5, 0), Color::White());  // outside
    Step(kFrame, 2);
    EXPECT_FALSE(source->isPlaying());
    EmitAt(*ps, Vec3(0, 1, 0), Color::White());
    EmitAt(*ps, Vec3(0.5f, 1, 0), Color::White());
    Step(kFrame);
    ASSERT_TRUE(source->isPlaying());
    // The choice of clip is random, as are pitch and volume, so the test accepts either clip and
    // checks the ranges instead of exact values.
    EXPECT_TRUE(source->clip == sound->CollisionClips[0] || source->clip == sound->CollisionClips[1]);
    EXPECT_GE(source->pitch, 0.85f);
    EXPECT_LE(source->pitch, 1.5f);
    EXPECT_GE(source->volume, 0.45f);
    EXPECT_LE(source->volume, 0.7f);
    // Three particles were emitted and two entered, so killing leaves 3 - 2 = 1; the outside
    // particle survives in both cases.
    EXPECT_EQ(ps->particleCount(), GetParam().kill ? 1 : 3);
}

INSTANTIATE_TEST_SUITE_P(Kill, ParticleTriggerSoundTest, ::testing::Values(TriggerCase{"spent", true}, TriggerCase{"kept", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParticleFadeCase {
    float distance;
    float alpha;
};

// FadeAlpha is a static function of three numbers, so this needs no world and derives from
// GoogleTest's class directly.
class VertexFadeTest : public ::testing::TestWithParam<ParticleFadeCase> {};

// R = 10, L = 4: opaque within 6 of the centre, clear from 10 on, eased between.
TEST_P(VertexFadeTest, OpaqueInsideTheInnerRadiusClearFromTheSpheresEdge) {
    EXPECT_NEAR(game::EmitParticlesOnMeshVertices::FadeAlpha(GetParam().distance, 10, 4), GetParam().alpha, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Bands, VertexFadeTest,
                         ::testing::Values(ParticleFadeCase{0, 1}, ParticleFadeCase{6, 1}, ParticleFadeCase{7, 0.84375f}, ParticleFadeCase{8, 0.5f}, ParticleFadeCase{9, 0.15625f},
                                           ParticleFadeCase{10, 0}, ParticleFadeCase{25, 0}));

TEST_F(ParticleHelpersTest, TheVertexEmitterPutsOneParticleOnEachVertexAndAgainEachLoop) {
    // The particles do not move and live 100 seconds, so the first batch is still there, unmoved,
    // when the second is counted.
    LoadWorld(R"({"name": "Shape", "scale": [2, 1, 1], "components": [{"type": "MeshFilter", "mesh": "builtin/Quad"}]},
        {"name": "Zone", "position": [-1, 4, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2.2}]},
        {"name": "Emitter", "position": [0, 5, 0], "components": [
            {"type": "ParticleSystem", "main": {"simulationSpace": 1, "startSpeed": 0, "startLifetime": 100},
             "emission": {"rateOverTime": 50}, "shape": {"enabled": false}},
            {"type": "EmitParticlesOnMeshVertices", "meshF": {"ref": "Shape", "type": "MeshFilter"},
             "sphere": {"ref": "Zone", "type": "SphereCollider"}, "LerpDistance": 1.5, "loopTime": 1}]})");
    Step(kFrame);  // the first frame: the emitter starts
    ParticleSystem* ps = System("Emitter");
    auto* emitter = Find("Emitter")->GetComponent<game::EmitParticlesOnMeshVertices>();
    const auto& quad = Find("Shape")->GetComponent<MeshFilter>()->mesh->vertices;
    // The scene gave the system a rate of 50, so it is the component that must have switched
    // emission off.
    EXPECT_FALSE(ps->emission.enabled);
    ASSERT_EQ(emitter->verticesNr, int(quad.size()));
    std::vector<Particle> p;
    ASSERT_EQ(ps->GetParticles(p), int(quad.size()));
    // Each vertex raised by the first frame's time (a fixed step's or the frame's), then scaled by the
    // shape's x scale, then placed by the emitter's matrix.
    const float raise = (p[0].position.y - 5) / 2 - quad[0].y;
    EXPECT_GT(raise, 0.0f);
    EXPECT_LE(raise, float(kFrame) + 1e-6f);
    for (size_t i = 0; i < quad.size(); ++i) {
        // The factor 2 applies to the whole vector: the shape's x scale is used on all three axes,
        // although its y and z scales are 1.
        const Vec3 expected = Vec3(0, 5, 0) + (quad[i] + Vec3(0, raise, 0)) * 2.0f;
        EXPECT_VEC_NEAR(p[i].position, expected, 1e-4f) << i;
        EXPECT_NEAR(p[i].startColor.a, game::EmitParticlesOnMeshVertices::FadeAlpha(glm::distance(expected, Vec3(-1, 4, 0)), 2.2f, 1.5f),
                    1e-5f) << i;
    }
    // For a unit quad doubled to a side of 2, the first corner sits on the zone's centre. The next
    // corner is 2 away: x = (2.2 - 2) / 1.5 = 0.133, eased to about 0.049. The opposite one is
    // 2.83 away, past the radius of 2.2.
    EXPECT_NEAR(p[0].startColor.a, 1, 1e-4f);  // at the zone's centre
    EXPECT_EQ(p[2].startColor.a, 0);           // beyond its edge
    EXPECT_GT(p[1].startColor.a, 0);           // in the fade
    EXPECT_LT(p[1].startColor.a, 0.1f);
    // This makes 21 frames in all, still short of the loop time of 1 second; the 21 after it carry
    // the clock past one loop, but not two.
    Step(kFrame, 20);
    EXPECT_EQ(ps->particleCount(), int(quad.size()));  // the system emits nothing of its own
    Step(kFrame, 21);
    EXPECT_EQ(ps->particleCount(), 2 * int(quad.size()));
}

struct HeightCase {
    float distance;  // from the player
    float height;
};

// distance 10, LerpDistance 5: Difference 5; base 1, rise 2.
TEST_F(ParticleHelpersTest, TheFieldRisesWithDistanceFromThePlayerEasedAcrossItsWidth) {
    LoadWorld(R"({"name": "Field", "components": [
        {"type": "ParticleSystem", "main": {"playOnAwake": false, "simulationSpace": 1, "startSpeed": 0}, "emission": {"enabled": false}},
        {"type": "ParticlesPositionRange", "player": {"ref": "Player"}, "distance": 10, "LerpDistance": 5, "transformY": 1, "PositionRange": 2}]})",
              Vec3(0, 1, 0));
    ParticleSystem* ps = System("Field");
    // The rise runs from 10 - 5 to 10 + 5, so x = (distance - 5) / 10 and the height is 1 + 2 *
    // x²(3 - 2x). Distance 7.5 gives x = 0.25 and 1 + 2 * 0.15625 = 1.3125; distance 12.5 gives 1
    // + 2 * 0.84375 = 2.6875. The heights stay at 1 below the band and at 3 above it.
    const HeightCase cases[] = {{0, 1}, {3, 1}, {5, 1}, {7.5f, 1.3125f}, {10, 2}, {12.5f, 2.6875f}, {15, 3}, {40, 3}};
    for (const HeightCase& c : cases) EmitAt(*ps, Vec3(c.distance, 1, 0), Color::White());
    Step(kFrame);
    auto* range = Find("Field")->GetComponent<game::ParticlesPositionRange>();
    EXPECT_FLOAT_EQ(range->Difference, 5);
    EXPECT_FLOAT_EQ(range->InitialDistance, 5);
    std::vector<Particle> p;
    ASSERT_EQ(ps->GetParticles(p), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(p[i].position.y, cases[i].height, 1e-4f) << cases[i].distance;
        EXPECT_FLOAT_EQ(p[i].position.x, cases[i].distance);  // only the height changes
    }
}

TEST_F(ParticleHelpersTest, TheEmissionRateFoldsBackAndForthAndHoldsWhilePaused) {
    LoadWorld(R"({"name": "Pulse", "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 10}},
                                                  {"type": "ParticleEmissionPingPong", "PingPongSpeed": 20}]})");
    ParticleSystem* ps = System("Pulse");
    // Each starts at the opposite end of the range, so the first sample replaces both unless it
    // lies on that end.
    float lo = 10, hi = 0;
    for (int k = 0; k < 80; ++k) {
        Step(kFrame);
        const double t = Time::GameTimeExact() * 20;
        const double folded = std::fmod(t, 20.0);
        // A triangle wave between 0 and 10: folded runs from 0 to 20, so 5 gives a rate of 5, 10
        // gives 10 and 15 gives 5 again. At a speed of 20, one full swing takes one second of game
        // time.
        EXPECT_NEAR(game::EmissionRate(*ps), 10 - std::fabs(folded - 10), 1e-3) << k;
        lo = std::min(lo, game::EmissionRate(*ps));
        hi = std::max(hi, game::EmissionRate(*ps));
    }
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 9.4f);
    const float held = game::EmissionRate(*ps);
    // With a time scale of 0 the game clock stands still while frames go on, so the rate must keep
    // its value and not jump back to its start.
    Time::SetTimeScale(0);
    Step(kFrame, 5);
    EXPECT_FLOAT_EQ(game::EmissionRate(*ps), held);
    // The scale is set through a static call and is not part of the scene, so it is put back at
    // the end.
    Time::SetTimeScale(1);
}

}  // namespace
