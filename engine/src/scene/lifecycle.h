// Internal: ownership of objects and scenes, activation, the per-hook behaviour lists, destruction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

class Engine;

class Lifecycle {
public:
    explicit Lifecycle(Engine& engine);
    ~Lifecycle();

    // Objects.
    GameObject* NewObject(std::string name);           // owned, not placed, inactive in hierarchy
    void Place(GameObject* go, Scene* scene, Transform* parent);
    void RefreshActive(GameObject* go);                // activates or deactivates to match the hierarchy
    Component* Attach(GameObject* go, std::unique_ptr<Component> c, const TypeInfo& type);
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void SetEnabled(Component* c, bool enabled);
    void SetActive(GameObject* go, bool active);
    GameObject* Clone(const GameObject& original, Scene* scene, Transform* parent, const Vec3* position = nullptr,
                      const Quat* rotation = nullptr, bool activate = true);

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void FlushGraveyard();
    void OnHookMissing(Behaviour* b, uint32_t bit);

    // Scenes.
    std::unique_ptr<Scene> MakeScene(const std::string& name, int buildIndex);  // not yet loaded
    Scene* AddScene(std::unique_ptr<Scene> scene);                             // now a loaded scene
    Scene* activeScene = nullptr;
    Scene* persistent = nullptr;
    Scene* templates = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;       // loaded scenes, in load order (persistent first)
    void UnloadScene(Scene* scene);
    void MoveToPersistent(GameObject* go);
    void MoveToScene(GameObject* go, Scene* scene);
    bool IsLive(const GameObject& go) const;
    Scene* SceneOf(const GameObject& go) const;
    // Scene roots, in sibling order: go joins scene's roots (none when scene is null) or leaves its own;
    // RootsOf is the list holding go, null unless go is a root in a scene.
    void AddRoot(GameObject* go, Scene* scene);
    void RemoveRoot(GameObject* go);
    std::vector<GameObject*>* RootsOf(const GameObject& go) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;

    size_t objectCount() const { return objects_.size(); }

private:
    struct HookList {
        std::vector<Behaviour*> items;
        size_t holes = 0;
        bool iterating = false;
    };
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void SetRunning(Component* c, bool running);
    void AddToLists(Behaviour* b);
    void RemoveFromLists(Behaviour* b);
    void Remove(HookList& list, int which, Behaviour* b);
    void Compact(HookList& list, int which);
    template <int Which>
    void RunPass(HookList& list);
    void ReleaseTree(GameObject* go);
    void Unparent(GameObject* go);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    HookList lists_[3];
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> startBatch_;  // the room of the batch being started, kept between frames
    std::vector<ObjectId> pendingDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveObjects_;
    std::vector<std::unique_ptr<Component>> graveComponents_;
    std::vector<std::unique_ptr<Scene>> graveScenes_;
    std::vector<ObjectId> toCompact_;   // objects whose component vectors hold destroyed entries
    std::unique_ptr<Scene> templateStore_;
    int nextSceneHandle_ = 1;
};

}  // namespace engine
