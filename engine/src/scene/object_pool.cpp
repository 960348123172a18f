// Object pools: one per template, kept by a small module of the engine so they end with it.
#include "engine/scene/object_pool.h"

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Reuses copies of prefabs instead of destroying and recreating them. Spawn hands out an idle copy
// or has Pools make one, Despawn switches a copy off and puts it back, and Prewarm stocks idle
// copies ahead of use. Two tables carry the state: pools, keyed by prefab, and members, keyed by
// copy, whose idle flag must agree with the idle lists. Keys put the generation above the index,
// so generation 2 with index 5 gives 0x200000005, and a reused index gets a new key.
uint64_t PoolKey(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

class Pools final : public Module {
public:
    struct Pool {
        std::vector<Ref<GameObject>> idle;
        Ref<GameObject> root;  // inactive holder of copies made ahead of use
    };
    struct Member {
        uint64_t prefab = 0;
        bool idle = false;
        Ref<GameObject> object;
    };
    std::unordered_map<uint64_t, Pool> pools;
    std::unordered_map<uint64_t, Member> members;  // by copy
    size_t prunedAt = 0;

    static Pools& Of(Engine& engine) {
        if (auto* m = engine.Get<Pools>()) return *m;
        return *engine.AddModule(std::make_unique<Pools>());
    }

    // Only sets a flag, because the scene's copies still exist at this point; the next MakeCopy
    // prunes once they are gone.
    void OnSceneUnloading(Scene&) override { pruneNext = true; }

    // Forgets copies that no longer exist (their scene unloaded, or they were destroyed).
    void Prune() {
        std::erase_if(members, [](const auto& kv) { return !kv.second.object; });
        for (auto& [key, pool] : pools) std::erase_if(pool.idle, [](const Ref<GameObject>& r) { return !r; });
        prunedAt = members.size();
        pruneNext = false;
    }

    GameObject* MakeCopy(const GameObject& prefab, uint64_t key, Transform* parent, const Vec3* position, const Quat* rotation) {
        // Pruning scans both tables, so it waits until the member count has more than doubled.
        // From a start of 0 it runs at 65 members; if 100 survive, the next run needs 265.
        if (pruneNext || members.size() > 2 * prunedAt + 64) Prune();
        GameObject* go = position ? Instantiate(prefab, *position, *rotation, parent) : Instantiate(prefab, parent);
        Member& m = members[PoolKey(go->id())];
        m.prefab = key;
        m.object = go;
        return go;
    }

    bool pruneNext = false;
};

}  // namespace

GameObject* ObjectPool::Spawn(const GameObject& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    Pools& p = Pools::Of(Engine::Current());
    const uint64_t key = PoolKey(prefab.id());
    Pools::Pool& pool = p.pools[key];
    while (!pool.idle.empty()) {
        GameObject* go = pool.idle.back().get();
        pool.idle.pop_back();
        // Dead or dying copies are dropped from the list here; their member records stay until the
        // next prune.
        if (!go || go->pendingDestroy()) continue;
        auto it = p.members.find(PoolKey(go->id()));
        if (it == p.members.end()) continue;
        // Cleared before activation, so a Despawn made by code that wakes here is not ignored as a
        // repeat.
        it->second.idle = false;
        if (go->transform().parent() != parent) go->transform().SetParent(parent, false);
        // The placement is in world space, so it must follow the change of parent. Scale is not
        // reset: a copy returns with the local scale it had.
        go->transform().SetPositionAndRotation(position, rotation);
        go->SetActive(true);
        return go;
    }
    GameObject* go = p.MakeCopy(prefab, key, parent, &position, &rotation);
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::Spawn(const GameObject& prefab, Transform* parent) {
    return Spawn(prefab, prefab.transform().position(), prefab.transform().rotation(), parent);
}

// Takes back only pool copies and destroys strangers. A second call for the same copy returns
// early, which keeps it from entering the idle list twice.
void ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->alive()) return;
    Pools& p = Pools::Of(Engine::Current());
    auto it = p.members.find(PoolKey(object->id()));
    if (it == p.members.end()) {
        LogWarning(Str("Object ", object->path(), " was not spawned from a pool; destroying it"));
        Destroy(object);
        return;
    }
    if (it->second.idle) return;
    it->second.idle = true;
    object->SetActive(false);
    p.pools[it->second.prefab].idle.emplace_back(object);
}

// Here count is the idle total to reach, not a number to add: with 3 idle and a count of 5, two
// copies are made.
void ObjectPool::Prewarm(const GameObject& prefab, int count) {
    Pools& p = Pools::Of(Engine::Current());
    const uint64_t key = PoolKey(prefab.id());
    Pools::Pool& pool = p.pools[key];
    std::erase_if(pool.idle, [](const Ref<GameObject>& r) { return !r; });
    if (int(pool.idle.size()) >= count) return;
    if (!pool.root) {
        GameObject* root = CreateGameObject("Pool " + prefab.name());
        root->SetActive(false);
        pool.root = root;
    }
    // Made under the inactive holder, the copies wake only when first spawned.
    while (int(pool.idle.size()) < count) {
        GameObject* go = p.MakeCopy(prefab, key, &pool.root->transform(), nullptr, nullptr);
        // MakeCopy records a copy as in use, so it has to be marked idle before it joins the list.
        p.members[PoolKey(go->id())].idle = true;
        pool.idle.emplace_back(go);
    }
}

bool ObjectPool::IsSpawned(const GameObject& object) {
    if (!Engine::HasCurrent()) return false;
    auto* p = Engine::Current().Get<Pools>();
    if (!p) return false;
    auto it = p->members.find(PoolKey(object.id()));
    return it != p->members.end() && !it->second.idle && object.alive();
}

int ObjectPool::IdleCount(const GameObject& prefab) {
    auto* p = Engine::HasCurrent() ? Engine::Current().Get<Pools>() : nullptr;
    if (!p) return 0;
    auto it = p->pools.find(PoolKey(prefab.id()));
    if (it == p->pools.end()) return 0;
    int n = 0;
    // Counts live handles only, since dead ones can linger until a prune.
    for (auto& r : it->second.idle) n += bool(r);
    return n;
}

int ObjectPool::SpawnedCount(const GameObject& prefab) {
    auto* p = Engine::HasCurrent() ? Engine::Current().Get<Pools>() : nullptr;
    if (!p) return 0;
    const uint64_t key = PoolKey(prefab.id());
    int n = 0;
    for (auto& [id, m] : p->members) n += m.prefab == key && !m.idle && bool(m.object);
    return n;
}

void PoolPrewarm::Describe(TypeBuilder<PoolPrewarm>& t) { ENGINE_FIELD(t, prefab); ENGINE_FIELD(t, count); }

void PoolPrewarm::Awake() {
    if (GameObject* p = prefab.get()) ObjectPool::Prewarm(*p, count);
    else LogWarning(Str("PoolPrewarm on ", gameObject().path(), " has no prefab"));
}

}  // namespace engine
