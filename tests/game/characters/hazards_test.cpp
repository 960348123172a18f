// Harmful particle streams (game modes, what a visible particle costs, spent particles), the pooled
// enemy's short life, and flock members stunned by the player.
#include <gtest/gtest.h>

#include <set>

#include "engine/flock/flock_child.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object_pool.h"
#include "game/characters/FadeEnemy.h"
#include "game/characters/GameMode.h"
#include "game/characters/LineOfSightMostro.h"
#include "game/characters/ParticleNPCDeath.h"
#include "tests/game/characters/enemy_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Color;
using engine::Vec3;

namespace {

// A stream that emits nothing by itself; the tests emit particles where they want them.
const char* kStream = R"({"name": "Stream", "position": [0, 1, 20], "components": [
    {"type": "ParticleSystem", "main": {"playOnAwake": true, "simulationSpace": 1, "startLifetime": 10, "startSpeed": 0,
                                        "startSize": 0.2, "maxParticles": 40},
     "emission": {"enabled": false, "rateOverTime": 12},
     "trigger": {"enabled": true, "enter": 2, "colliders": [{"ref": "Player", "type": "CharacterController"}]}},
    {"type": "ParticleNPCDeath"}]})";

// Base for the stream tests. The stream's own emission is disabled, so each particle that reaches
// the player comes from Hit, and the tests decide its alpha and its moment.
class StreamTest : public test::EnemyTest {
protected:
    // Walks the scene's root objects, which also hold the stream when the game mode has switched
    // it off. Gives null if no root has that name.
    engine::ParticleSystem* Stream() const {
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == "Stream") return go->GetComponent<engine::ParticleSystem>();
        return nullptr;
    }
    // A particle of the given alpha at the player, and a frame for it to be seen.
    void Hit(float alpha) {
        // The stream stands at z = 20, so the particle is given the player's position outright.
        // With zero velocity it stays there while the two frames, 1/30 s together, let the trigger
        // report it.
        engine::EmitParams p;
        p.position = engine::Find("Player")->transform().position();
        p.velocity = Vec3(0);
        p.startColor = Color(1, 1, 1, alpha);
        Stream()->Emit(p, 1);
        Step(1.0 / 60.0, 2);
    }
};

// One game mode and the stream expected from it. When active is false the test returns early, so
// rate and maxParticles are not compared.
struct StreamModeCase {
    const char* name;
    int mode;
    bool active;
    float rate;
    int maxParticles;
};

class StreamModeTest : public StreamTest, public ::testing::WithParamInterface<StreamModeCase> {};

TEST_P(StreamModeTest, OffWithoutEnemiesAndTwiceAsDenseWhenDoubledOnce) {
    // The mode has to be set before the level loads, because the first checks look at the stream
    // as loading left it.
    DataInterface::Data()->GameMode = GetParam().mode;
    LoadLevel(kStream, test::PlayerObject(0, 0));
    engine::ParticleSystem* ps = Stream();
    EXPECT_EQ(ps->gameObject().activeSelf(), GetParam().active);
    if (!GetParam().active) {
        EXPECT_FALSE(ps->isEmitting());
        return;
    }
    // Switching the stream off and on gives the doubling a chance to run again. It must not stack:
    // in mode 2 the rate stays at 12 × 2 = 24 and the limit at 40 × 2 = 80, not 48 and 160.
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant, GetParam().rate);
    EXPECT_EQ(ps->main.maxParticles, GetParam().maxParticles);
}

INSTANTIATE_TEST_SUITE_P(Modes, StreamModeTest,
                         ::testing::Values(StreamModeCase{"no_enemies", 0, false, 0, 0},
                                           StreamModeCase{"standard", 1, true, 12, 40},
                                           StreamModeCase{"doubled", 2, true, 24, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two items are carried so that one is left when the second particle strikes. The death is then
// due to the flash and not to empty hands, and the remaining item is not taken.
TEST_F(StreamTest, AVisibleParticleTakesTheLastItemAndOneDuringTheFlashKills) {
    LoadLevel(kStream, test::PlayerObject(0, 0));
    Carry(2);
    Hit(1);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_TRUE(inventory()->Damage);
    auto* harm = Stream()->GetComponent<ParticleNPCDeath>();
    EXPECT_TRUE(harm->removingItem);
    EXPECT_EQ(Stream()->particleCount(), 0);  // spent
    // Unlike an enemy's touch, a particle during the red flash kills.
    Hit(1);
    EXPECT_TRUE(inventory()->Dying);
    EXPECT_EQ(inventory()->Items.size(), 1u);
}

TEST_F(StreamTest, AfterTheFlashTheNextItemWaitsOutTheThreeSeconds) {
    LoadLevel(kStream, test::PlayerObject(0, 0));
    Carry(2);
    Hit(1);
    // With the two frames inside Hit this makes 167 frames, about 2.78 s since the first particle
    // was emitted: past the flash but short of three seconds.
    Step(1.0 / 60.0, 165);  // the flash is over (2.63 s), the three seconds are not
    ASSERT_FALSE(inventory()->Damage);
    // In this gap a particle neither takes an item nor kills, unlike one that strikes while Damage
    // is still set.
    Hit(1);
    EXPECT_EQ(inventory()->Items.size(), 1u);
    EXPECT_FALSE(inventory()->Dying);
    // The count reaches 189 frames, 3.15 s, so the wait is over and the next particle costs the
    // last item.
    Step(1.0 / 60.0, 20);
    Hit(1);
    EXPECT_TRUE(inventory()->Items.empty());
}

// A particle's alpha and the number of items carried, with the items left and whether the player
// is dying afterwards.
struct FaintCase {
    const char* name;
    float alpha;
    int carried;
    int itemsAfter;
    bool dying;
};

class FaintParticleTest : public StreamTest, public ::testing::WithParamInterface<FaintCase> {};

// The limit is exclusive: 0.3 leaves the carried item alone, while 0.31 kills a player who carries
// nothing. The particle count is zero in each case, so a harmless particle is removed too.
TEST_P(FaintParticleTest, OnlyParticlesAboveThreeTenthsAlphaHurtButAllAreSpent) {
    LoadLevel(kStream, test::PlayerObject(0, 0));
    Carry(GetParam().carried);
    Hit(GetParam().alpha);
    EXPECT_EQ(int(inventory()->Items.size()), GetParam().itemsAfter);
    EXPECT_EQ(inventory()->Dying, GetParam().dying);
    EXPECT_EQ(Stream()->particleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Particles, FaintParticleTest,
                         ::testing::Values(FaintCase{"faint_with_an_item", 0.3f, 1, 1, false},
                                           FaintCase{"faint_with_nothing", 0.2f, 0, 0, false},
                                           FaintCase{"visible_with_nothing", 0.31f, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pooled enemy: a template, a monster's cone, an agent on the floor.
class FadeEnemyTest : public test::EnemyTest {
protected:
    // The template is inactive and serves only as the source for ObjectPool::Spawn. Its volume of
    // 0.7 is the level the copies must return to between blinks, and the player at (6, 6) is the
    // target for the cone test.
    void SetUp() override {
        LoadLevel(R"({"name": "Pooled", "active": false, "components": [
                        {"type": "MeshFilter", "mesh": "builtin/Cube"}, {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]},
                        {"type": "AudioSource", "playOnAwake": false, "volume": 0.7}, {"type": "NavMeshAgent"},
                        {"type": "FadeEnemy", "ItemSprite": {"ref": "Pooled", "type": "MeshRenderer"}, "mostro": {"ref": "Monster"},
                         "StartColor": [1, 1, 1, 0.5]}]},
                      {"name": "Monster", "position": [0, 1, 0], "children": [{"name": "Cone", "components": [
                        {"type": "LineOfSightMostro", "targetMask": ["Player"]}]}]})",
                  test::PlayerObject(6, 6));
        // The inactive template is picked from the root objects and kept, since each test spawns
        // its copies from it.
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == "Pooled") prefab = go;
    }
    engine::GameObject* prefab = nullptr;
};

TEST_F(FadeEnemyTest, LivesAShortWhileBlinksOutOverTheLastQuarterAndGoesBackToThePool) {
    std::set<float> lifetimes;
    // Forty draws are enough to show all five lifetimes, and the seed set in EnemyTest keeps them
    // repeatable.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* copy = engine::ObjectPool::Spawn(*prefab, Vec3(0, 0.5f, 3), engine::Quat(1, 0, 0, 0));
        auto* fade = copy->GetComponent<FadeEnemy>();
        fade->Respawn();
        lifetimes.insert(fade->lifetime);
        // Routines are stopped before the copy goes back, so that nothing begun by this Respawn
        // runs on into a later use of the pool.
        fade->StopAllRoutines();
        engine::ObjectPool::Despawn(copy);
    }
    EXPECT_EQ(lifetimes, (std::set<float>{2, 2.5f, 3, 3.5f, 4}));  // 0.5 × 4..8

    engine::GameObject* copy = engine::ObjectPool::Spawn(*prefab, Vec3(0, 0.5f, 3), engine::Quat(1, 0, 0, 0));
    auto* fade = copy->GetComponent<FadeEnemy>();
    EXPECT_FLOAT_EQ(fade->_startVolume, 0.7f);
    fade->Respawn();
    const float life = fade->lifetime;
    auto* material = copy->GetComponent<engine::MeshRenderer>()->material();
    auto* source = copy->GetComponent<engine::AudioSource>();
    const Color start = material->color();
    std::vector<std::pair<double, Color>> changes;
    const double t0 = engine::Time::GameTimeExact();
    // The limit is the lifetime plus 20 spare frames, for example 260 frames for a life of 2 s.
    // The loop ends earlier once the copy has returned to the pool.
    for (int i = 0; i < int(life * 120) + 20 && engine::ObjectPool::IsSpawned(*copy); ++i) {
        Step(1.0 / 120.0);
        const Color c = material->color();
        // Only transitions are recorded: the first against the colour read after Respawn, later
        // ones against the last entry. The volume must switch in the same frame, 0.2 while
        // transparent and 0.7 while white.
        if (changes.empty() ? c != start : c != changes.back().second) {
            changes.push_back({engine::Time::GameTimeExact() - t0, c});
            EXPECT_FLOAT_EQ(source->volume, c == fade->TransparentColor ? 0.2f : 0.7f);
        }
    }
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(*copy));
    EXPECT_FALSE(copy->activeSelf());
    // Ten changes are five blinks, each transparent and then white, so the last colour before the
    // return to the pool is white. A life of 2 s starts blinking at 1.5 s, give or take two
    // frames.
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_NEAR(changes[0].first, 0.75 * life, 2.0 / 120);
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].second, i % 2 ? Color::White() : fade->TransparentColor) << i;
}

TEST_F(FadeEnemyTest, ASpawnedEnemyHeadsForWhatTheMonstersConeSees) {
    auto* cone = engine::Find("Monster/Cone")->GetComponent<LineOfSightMostro>();
    // The list is filled by hand before Respawn, and no frame is stepped before the destination is
    // read, so the result rests on this entry alone.
    cone->visibleTargets = {engine::Find("Player")};
    engine::GameObject* copy = engine::ObjectPool::Spawn(*prefab, Vec3(0, 0.5f, 3), engine::Quat(1, 0, 0, 0));
    copy->GetComponent<FadeEnemy>()->Respawn();
    const Vec3 d = copy->GetComponent<engine::NavMeshAgent>()->destination();
    EXPECT_NEAR(d.x, 6, 0.3f);
    EXPECT_NEAR(d.z, 6, 0.3f);
}

// A flock with spawnOnStart off and one bird placed by hand, so the tests know exactly which bird
// they move. The player carries FlyingNPCDeath in place of the enemy contact detector.
class FlockTest : public test::EnemyTest {
protected:
    void SetUp() override {
        LoadLevel(R"({"name": "Flock", "position": [0, 3, 20], "components": [{"type": "FlockController", "spawnOnStart": false}],
                      "children": [{"name": "Bird", "tag": "NPC", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3},
                                                                                  {"type": "Rigidbody", "useGravity": false},
                                                                                  {"type": "FlockChild"}, {"type": "FlyingNPC"}]}]})",
                  test::PlayerObject(0, 0, R"({"type": "FlyingNPCDeath"})"));
        bird = engine::Find("Flock/Bird")->GetComponent<engine::FlockChild>();
    }
    engine::FlockChild* bird = nullptr;
};

TEST_F(FlockTest, ABirdThatTouchesThePlayerIsStunnedForThreePointSixSeconds) {
    test::LogCapture log;
    Place("Flock/Bird", 0, 1, 0.2f);
    EXPECT_EQ(log.Count("Flying NPC death()"), 1);
    EXPECT_FALSE(bird->enabled());
    // Place's frame of 0.025 s plus 3.5 s gives 3.525 s, just short of the 3.6; the two further
    // steps reach 3.725 s, by which time the bird must be enabled again.
    Step(0.1, 35);
    EXPECT_FALSE(bird->enabled());
    Step(0.1, 2);
    EXPECT_TRUE(bird->enabled());
}

TEST_F(FlockTest, WhileThePlayerIsHurtBirdsPassUnharmed) {
    // Sets the same flag that a particle hit raises, then repeats the touch that stuns the bird in
    // the test above.
    inventory()->Damage = true;
    Place("Flock/Bird", 0, 1, 0.2f);
    EXPECT_TRUE(bird->enabled());
}

// The level gives the bird's Rigidbody no drag values, so what is read here was assigned while
// loading. The ranges are 1 ± 0.3 for drag and 0.3 ± 0.1 for angular drag.
TEST_F(FlockTest, EachBirdGetsItsOwnDrag) {
    auto* rb = bird->GetComponent<engine::Rigidbody>();
    EXPECT_GE(rb->drag, 0.7f);
    EXPECT_LE(rb->drag, 1.3f);
    EXPECT_GE(rb->angularDrag, 0.2f);
    EXPECT_LE(rb->angularDrag, 0.4f);
}

}  // namespace
