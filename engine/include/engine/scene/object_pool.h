// Object pools: copies of a template that are deactivated on despawn and activated again on the next spawn.
//
// A reused copy is activated again, so its components get OnEnable (Awake and Start only the first time)
// and its routines begin afresh from OnEnable. Copies belong to the scene they were spawned into and are
// forgotten when it unloads. Spawning from an idle copy allocates nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;
class Transform;

struct ObjectPool {
    // An active copy of prefab at position and rotation (world), under parent when given: an idle copy
    // if the pool has one, else a new one.
    static GameObject* Spawn(const GameObject& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    // At the template's own position and rotation.
    static GameObject* Spawn(const GameObject& prefab, Transform* parent = nullptr);
    // Deactivates a spawned copy and keeps it for reuse. An object no pool made is destroyed instead
    // (with a warning); despawning an idle copy again does nothing.
    static void Despawn(GameObject* object);
    // Makes idle copies until the pool of prefab holds at least count of them.
    static void Prewarm(const GameObject& prefab, int count);
    // True for a live copy made by a pool and not despawned.
    static bool IsSpawned(const GameObject& object);
    static int IdleCount(const GameObject& prefab);
    static int SpawnedCount(const GameObject& prefab);
};

// Scene component: pre-warms the pool of prefab with count copies when it awakes.
class PoolPrewarm : public Component {
public:
    Ref<GameObject> prefab;
    int count = 0;
    static void Describe(TypeBuilder<PoolPrewarm>& t);

protected:
    void Awake() override;
};

}  // namespace engine
