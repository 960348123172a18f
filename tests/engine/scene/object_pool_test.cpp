// Object pools: spawning, despawning for reuse, the enable calls on reuse, pre-warming.
#include <gtest/gtest.h>

#include "engine/scene/object_pool.h"
#include "engine/routine/routine.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Spawns, returns and respawns copies of a prefab, and reads from the log which calls reuse
// repeats. A new copy gets Awake, OnEnable and, once a frame runs, Start; a respawned one gets
// OnEnable alone. Pooled starts an endless counting routine in OnEnable, so its step count tells
// whether a copy is running or idle.
test::CallLog g_calls;

class Pooled : public Behaviour {
public:
    int routineSteps = 0;
    void Awake() override { g_calls.Add("Awake"); }
    void OnEnable() override {
        g_calls.Add("OnEnable");
        // Counts once before OnEnable returns, then once a frame until deactivation stops it.
        StartRoutine(Count());
    }
    void Start() override { g_calls.Add("Start"); }
    void OnDisable() override { g_calls.Add("OnDisable"); }
    Routine Count() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame();
        }
    }
};

class ObjectPoolTest : public test::EngineTest {
protected:
    ObjectPoolTest() {
        prefab = CreateGameObject("Bird");
        // Made inactive before the component is added, so the prefab itself does not wake or start
        // its routine; Spawn activates the copies.
        prefab->SetActive(false);
        prefab->AddComponent<Pooled>();
        g_calls.Clear();
    }
    GameObject* prefab = nullptr;
};

TEST_F(ObjectPoolTest, DespawnedCopiesAreReusedWithTheirEnableCalls) {
    GameObject* a = ObjectPool::Spawn(*prefab, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(ObjectPool::IsSpawned(*a));
    Step(1.0 / 60, 3);
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"Awake", "OnEnable", "Start"}));

    g_calls.Clear();
    ObjectPool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(ObjectPool::IsSpawned(*a));
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 1);
    ObjectPool::Despawn(a);  // twice is once
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 1);
    // 4 here: one from OnEnable and one for each of three frames. The field is not reset on reuse,
    // so after the respawn and one more frame it reaches 6, which the later comparison relies on.
    int stepsBefore = a->GetComponent<Pooled>()->routineSteps;
    Step(1.0 / 60, 3);
    EXPECT_EQ(a->GetComponent<Pooled>()->routineSteps, stepsBefore);  // an idle copy runs nothing

    GameObject* b = ObjectPool::Spawn(*prefab, Vec3(-4, 0, 0), math::Euler(0, 90, 0));
    EXPECT_EQ(b, a);  // the same object again
    EXPECT_EQ(b->transform().position(), Vec3(-4, 0, 0));
    Step(1.0 / 60);
    // One OnDisable for two Despawn calls, and neither Awake nor Start a second time.
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"OnDisable", "OnEnable"}));
    EXPECT_GT(b->GetComponent<Pooled>()->routineSteps, stepsBefore);  // routines begin again from OnEnable

    GameObject* c = ObjectPool::Spawn(*prefab, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_NE(c, b);  // none idle: a new copy
    EXPECT_EQ(ObjectPool::SpawnedCount(*prefab), 2);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesWakeOnlyWhenSpawned) {
    // The number is a target for idle copies, not an amount to add.
    ObjectPool::Prewarm(*prefab, 3);
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 3);
    EXPECT_TRUE(g_calls.calls.empty());
    ObjectPool::Prewarm(*prefab, 2);  // already enough
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 3);
    Transform* parent = &CreateGameObject("Flock")->transform();
    GameObject* a = ObjectPool::Spawn(*prefab, Vec3(0, 5, 0), Quat(1, 0, 0, 0), parent);
    EXPECT_EQ(a->transform().parent(), parent);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 2);
}

TEST_F(ObjectPoolTest, AnObjectFromNoPoolIsDestroyed) {
    Ref<GameObject> loose = CreateGameObject("Loose");
    ObjectPool::Despawn(loose.get());
    // Destruction is deferred, so a frame of zero length is stepped to carry it out.
    Step(0);
    EXPECT_FALSE(loose);
    EXPECT_EQ(Find("Loose"), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreForgotten) {
    GameObject* a = ObjectPool::Spawn(*prefab, Vec3(0), Quat(1, 0, 0, 0));
    ObjectPool::Despawn(a);
    // The copy dies while idle in the pool, which must drop it, or the next Spawn would hand out a
    // destroyed object.
    Destroy(a);
    Step(0);
    EXPECT_EQ(ObjectPool::IdleCount(*prefab), 0);
    GameObject* b = ObjectPool::Spawn(*prefab, Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

}  // namespace
