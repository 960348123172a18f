// Object ownership, activation, behaviour lists and destruction.
//
// Design notes. Every object is owned by the engine's table (objects_); scenes only list their roots.
// An object runs its components' life cycle only while it is active in the hierarchy of a live scene.
// Behaviours that are running and whose type has a hook sit in that hook's list, in the order they
// became enabled. A pass visits the entries present when it began (entries added meanwhile wait for the
// next pass; removed ones leave a hole that is compacted after it). Destroyed objects and components are
// kept in memory until the end of the frame, so a pass that still holds a pointer never dangles; handles
// to them read as absent at once.
#include "src/scene/lifecycle.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "src/routine/scheduler.h"
#include "engine/scene/field.h"

namespace engine {

Lifecycle::Lifecycle(Engine& engine) : engine_(engine) {
    // Reserving room up front means a list does not reallocate until it passes 4096 entries.
    for (auto& l : lists_) l.items.reserve(4096);
    // Added before any other scene, so it stays at the front of scenes and is walked first.
    persistent = AddScene(MakeScene("DontDestroyOnLoad", -1));
    persistent->loaded_ = true;
    // Kept outside scenes, so ForEachObject does not visit templates, and with live_ false IsLive
    // keeps their objects from being activated.
    templateStore_ = MakeScene("Templates", -1);
    templateStore_->live_ = false;  // templates never run
    templateStore_->loaded_ = true;
    templates = templateStore_.get();
}

Lifecycle::~Lifecycle() {
    // Tear down without life-cycle calls: the engine is going away.
    for (auto& l : lists_) l.items.clear();
    graveObjects_.clear();
    objects_.clear();
}

std::unique_ptr<Scene> Lifecycle::MakeScene(const std::string& name, int buildIndex) {
    // Handles count up from 1 and are not reused by this lifecycle.
    return std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++);
}

Scene* Lifecycle::AddScene(std::unique_ptr<Scene> scene) {
    scene->loaded_ = true;
    scenes.push_back(std::move(scene));
    return scenes.back().get();
}

GameObject* Lifecycle::NewObject(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    // slot_ mirrors the object's index in objects_, which lets DestroyNow take it out without a
    // search. Both must change together.
    raw->slot_ = uint32_t(objects_.size());
    objects_.push_back(std::move(go));
    return raw;
}

// Only roots carry scene_, so a child's scene is that of its topmost ancestor. The result is null
// while that root is not placed.
Scene* Lifecycle::SceneOf(const GameObject& go) const {
    const Transform* t = &go.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void Lifecycle::AddRoot(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    if (scene) scene->roots_.push_back(go);
}

void Lifecycle::RemoveRoot(GameObject* go) {
    if (!go->scene_) return;
    std::erase(go->scene_->roots_, go);
    go->scene_ = nullptr;
}

std::vector<GameObject*>* Lifecycle::RootsOf(const GameObject& go) const { return go.scene_ ? &go.scene_->roots_ : nullptr; }

bool Lifecycle::IsLive(const GameObject& go) const {
    Scene* s = SceneOf(go);
    return s && s->live_ && s->loaded_;
}

// A given parent decides the scene, so the scene argument counts only for roots.
void Lifecycle::Place(GameObject* go, Scene* scene, Transform* parent) {
    if (parent) {
        go->transform_.SetParent(parent, false);
    } else {
        if (!scene) scene = activeScene ? activeScene : persistent;
        go->scene_ = scene;
        scene->roots_.push_back(go);
    }
}

void Lifecycle::RefreshActive(GameObject* go) {
    if (go->destroyed_) return;
    Transform* p = go->transform_.parent();
    // An object is active when its own flag is set and its parent is active, or, for a root, when
    // its scene is live. Only the direct parent's flag is read, so the parent must be up to date
    // first.
    bool want = go->activeSelf_ && (p ? p->gameObject().activeInHierarchy_ : IsLive(*go));
    if (want && !go->activeInHierarchy_) Activate(go);
    else if (!want && go->activeInHierarchy_) Deactivate(go);
}

void Lifecycle::SetActive(GameObject* go, bool active) {
    if (go->destroyed_ || go->activeSelf_ == active) return;
    // The flag is stored even under an inactive parent; the parent's Activate reads it later.
    go->activeSelf_ = active;
    RefreshActive(go);
}

// Wakes and enables this object's components first, then its children. The flag is set before any
// hook runs, so a component attached from Awake is started up by Attach itself and the awoken_ and
// running_ tests then skip it here.
void Lifecycle::Activate(GameObject* go) {
    go->activeInHierarchy_ = true;
    // Hooks may destroy the object, so the id is resolved again after each one instead of relying
    // on the pointer.
    ObjectId id = go->id();
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            // Set before the call, so that activating again from inside Awake does not run Awake
            // twice.
            c->awoken_ = true;
            c->Awake();
            if (!handles::Resolve(id) || !go->activeInHierarchy_) return;  // destroyed or deactivated itself
            if (c->destroyed_) continue;
        }
        if (c->enabled_ && !c->running_) SetRunning(c, true);
        if (!handles::Resolve(id) || !go->activeInHierarchy_) return;
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i) {
        GameObject& child = go->transform_.children_[i]->gameObject();
        if (child.activeSelf_ && !child.activeInHierarchy_) Activate(&child);
        if (!handles::Resolve(id) || !go->activeInHierarchy_) return;
    }
}

void Lifecycle::Deactivate(GameObject* go) {
    // Cleared before the hooks, so code called from OnDisable already sees the object as inactive.
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        if (c->running_) SetRunning(c, false);
        // Routines outlive a plain disable, so they are stopped here even for behaviours that were
        // not running.
        if (auto* b = c->AsBehaviour()) engine_.routines().StopAll(b->routines_);
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i) {
        GameObject& child = go->transform_.children_[i]->gameObject();
        if (child.activeInHierarchy_) Deactivate(&child);
    }
}

void Lifecycle::SetRunning(Component* c, bool running) {
    auto* b = c->AsBehaviour();
    if (running) {
        c->running_ = true;
        c->OnEnable();
        // OnEnable may disable or destroy its own component, which must then not enter the lists
        // or the start queue.
        if (!c->running_ || c->destroyed_) return;
        if (b) AddToLists(b);
        // pendingStart_ keeps a component that is disabled and enabled again before its start from
        // being queued twice. The queue holds ids, so one destroyed meanwhile resolves to nothing.
        if (!c->started_ && !c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStarts_.push_back(c->id());
        }
    } else {
        // The component leaves the lists before OnDisable, so enabling it again from inside that
        // hook is not undone afterwards.
        c->running_ = false;
        if (b) RemoveFromLists(b);
        c->OnDisable();
    }
}

void Lifecycle::SetEnabled(Component* c, bool enabled) {
    if (c->enabled_ == enabled || c->destroyed_) return;
    c->enabled_ = enabled;
    GameObject* go = c->owner_;
    // On an inactive object only the flag changes; Activate applies it later.
    if (!go->activeInHierarchy_ || !c->awoken_) return;
    if (enabled && !c->running_) SetRunning(c, true);
    else if (!enabled && c->running_) SetRunning(c, false);
}

Component* Lifecycle::Attach(GameObject* go, std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->owner_ = go;
    raw->type_ = &type;
    go->components_.push_back(std::move(c));
    // On an inactive object Awake is put off until Activate.
    if (go->activeInHierarchy_) {
        ObjectId id = raw->id();
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have destroyed the component, disabled it, already started it running or
        // deactivated the object, so each is checked again.
        if (handles::Resolve(id) && raw->enabled_ && !raw->running_ && go->activeInHierarchy_) SetRunning(raw, true);
    }
    return raw;
}

// Hook lists.
void Lifecycle::AddToLists(Behaviour* b) {
    uint32_t hooks = b->type_->hooks;
    for (int w = 0; w < 3; ++w) {
        // Lists 0, 1 and 2 serve Update, LateUpdate and FixedUpdate, and bit w of hooks must match
        // list w. An index of ~0u means not listed, which prevents a second entry.
        if (!(hooks & (1u << w)) || b->listIndex_[w] != ~0u) continue;
        b->listIndex_[w] = uint32_t(lists_[w].items.size());
        lists_[w].items.push_back(b);
    }
}

void Lifecycle::Remove(HookList& list, int which, Behaviour* b) {
    uint32_t& idx = b->listIndex_[which];
    if (idx == ~0u) return;
    // Blanking instead of erasing keeps the other behaviours' indices valid and lets a running
    // pass go on.
    list.items[idx] = nullptr;
    ++list.holes;
    idx = ~0u;
    // Compaction waits until there are more than 64 holes and they exceed a quarter of the list:
    // with 300 entries it starts at 76 holes, as 76 * 4 = 304. During a pass it would shift
    // entries under the loop, so RunPass does it afterwards.
    if (!list.iterating && list.holes > 64 && list.holes * 4 > list.items.size()) Compact(list, which);
}

void Lifecycle::RemoveFromLists(Behaviour* b) {
    for (int w = 0; w < 3; ++w) Remove(lists_[w], w, b);
}

// Closes the gaps in place and keeps the order: for entries x, null, y, the index of y drops from
// 2 to 1. The write position never passes the read position, so no unread entry is overwritten.
void Lifecycle::Compact(HookList& list, int which) {
    size_t out = 0;
    for (Behaviour* b : list.items) {
        if (!b) continue;
        b->listIndex_[which] = uint32_t(out);
        list.items[out++] = b;
    }
    list.items.resize(out);
    list.holes = 0;
}

void Lifecycle::OnHookMissing(Behaviour* b, uint32_t bit) {
    // The bit belongs to the shared type, so behaviours of that type enabled later are not listed
    // for this hook. Those already listed leave one by one as their own default hook is called.
    b->type_->hooks &= ~bit;
    int which = bit == kHookUpdate ? 0 : bit == kHookLateUpdate ? 1 : 2;
    Remove(lists_[which], which, b);
}

template <int Which>
void Lifecycle::RunPass(HookList& list) {
    if (list.holes) Compact(list, Which);
    list.iterating = true;
    // The count is fixed here so that late additions wait, and entries are read by index because
    // an addition may reallocate the vector.
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        // Only running behaviours are in the list (leaving it blanks the entry), and those added
        // during the pass sit beyond n; the starts ran just before the pass.
        if (!b) continue;
#if GW_CHECKED
        ENGINE_ASSERT(b->running_ && b->started_, "a behaviour in a hook list is not running or not started");
#endif
        if constexpr (Which == 0) b->Update();
        else if constexpr (Which == 1) b->LateUpdate();
        else b->FixedUpdate();
    }
    list.iterating = false;
    if (list.holes) Compact(list, Which);
}

void Lifecycle::RunStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<ObjectId> batch = std::move(startBatch_);  // both lists keep their room: starts allocate nothing
    // A Start may enable further components; they land in pendingStarts_ and are started in this
    // same call.
    while (!pendingStarts_.empty()) {
        batch.clear();
        batch.swap(pendingStarts_);
        for (ObjectId id : batch) {
            auto* c = static_cast<Component*>(handles::Resolve(id));
            if (!c) continue;
            // Cleared even when the start is skipped, otherwise enabling the component later would
            // not queue it again.
            c->pendingStart_ = false;
            if (c->started_ || !c->running_) continue;  // disabled before its start: it runs when enabled again
            // Set before the call, so enabling the component again from inside Start does not
            // queue another one.
            c->started_ = true;
            c->Start();
        }
    }
    batch.clear();
    startBatch_ = std::move(batch);
}

void Lifecycle::RunFixedUpdate() {
    // Starts must come before the pass, which asserts in checked builds that each listed behaviour
    // has started.
    RunStarts();
    RunPass<2>(lists_[2]);
}
void Lifecycle::RunUpdate() {
    RunStarts();
    RunPass<0>(lists_[0]);
}
void Lifecycle::RunLateUpdate() {
    RunStarts();
    RunPass<1>(lists_[1]);
}

// Destruction.
void Lifecycle::Destroy(GameObject* go) {
    // pendingDestroy_ makes repeated requests for the same object queue a single id.
    if (!go || go->destroyed_ || go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
    pendingDestroys_.push_back(go->id());
}

void Lifecycle::Destroy(Component* c) {
    if (!c || c->destroyed_ || c->pendingDestroy_) return;
    c->pendingDestroy_ = true;
    pendingDestroys_.push_back(c->id());
}

void Lifecycle::ProcessDestroys() {
    // Hooks may request more destruction, so batches are taken until the queue is empty. If a
    // component's object was destroyed earlier in the batch, its id resolves to null and both
    // casts fail.
    while (!pendingDestroys_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroys_);
        for (ObjectId id : batch) {
            Object* o = handles::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(c);
        }
    }
}

void Lifecycle::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    // Stopping first means OnDisable comes before OnDestroy.
    if (c->running_) SetRunning(c, false);
    if (auto* b = c->AsBehaviour()) {
        RemoveFromLists(b);
        engine_.routines().StopAll(b->routines_);
    }
    // Marked before the hook, so a Destroy of the same component from OnDestroy returns at once.
    // OnDestroy is skipped for components that never awoke.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    c->Release();
    // The component stays in its owner's vector for now, since a caller may be looping over it;
    // FlushGraveyard erases it.
    toCompact_.push_back(c->owner_->id());
}

// Tears down an object's components before its children. It does not call OnDisable, so DestroyNow
// must have deactivated the tree first.
void Lifecycle::ReleaseTree(GameObject* go) {
    for (auto& c : go->components_) {
        if (c->destroyed_) continue;
        if (auto* b = c->AsBehaviour()) {
            RemoveFromLists(b);
            engine_.routines().StopAll(b->routines_);
        }
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        c->Release();
    }
    go->destroyed_ = true;
    for (size_t i = 0; i < go->transform_.children_.size(); ++i) ReleaseTree(&go->transform_.children_[i]->gameObject());
}

void Lifecycle::Unparent(GameObject* go) {
    if (go->transform_.parent_) {
        go->transform_.DetachFromParent();
    } else {
        RemoveRoot(go);
    }
}

void Lifecycle::DestroyNow(GameObject* go) {
    if (!go || go->destroyed_) return;
    ObjectId id = go->id();
    // Deactivating the whole tree first lets its OnDisable calls finish before the first OnDestroy
    // of ReleaseTree.
    if (go->activeInHierarchy_) Deactivate(go);
    // An OnDisable may itself have destroyed this object, and then nothing is left to do.
    if (!handles::Resolve(id) || go->destroyed_) return;
    ReleaseTree(go);
    Unparent(go);
    // Move the whole tree to the graveyard; memory goes at the end of the frame.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (Transform* t : g->transform_.children_) stack.push_back(&t->gameObject());
        g->Release();
        uint32_t slot = g->slot_;
        // An object already taken out has slot_ ~0u and fails the bound test, so it is not moved
        // twice.
        if (slot < objects_.size() && objects_[slot].get() == g) {
            graveObjects_.push_back(std::move(objects_[slot]));
            // The last object fills the gap, so removal costs the same at any table size: taking
            // slot 1 out of four moves the object in slot 3 to slot 1 and updates its slot_.
            if (slot != objects_.size() - 1) {
                objects_[slot] = std::move(objects_.back());
                objects_[slot]->slot_ = slot;
            }
            objects_.pop_back();
            g->slot_ = ~0u;
        }
    }
}

void Lifecycle::FlushGraveyard() {
    for (ObjectId id : toCompact_) {
        auto* go = static_cast<GameObject*>(handles::Resolve(id));
        // An object destroyed in the meantime no longer resolves; its components are freed along
        // with it below.
        if (!go) continue;
        std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    toCompact_.clear();
    // Children are owned by the table too, so drop parent links before freeing in any order.
    for (auto& g : graveObjects_) {
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
    }
    graveObjects_.clear();
    graveScenes_.clear();
}

void Lifecycle::UnloadScene(Scene* scene) {
    // A copy is needed because DestroyNow removes each root from scene->roots_ during the loop.
    auto roots = scene->roots_;
    for (GameObject* go : roots) DestroyNow(go);
    scene->loaded_ = false;
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() == scene) {
            // The scene object survives until FlushGraveyard, so pointers to it stay usable for
            // the rest of the frame.
            graveScenes_.push_back(std::move(*it));
            scenes.erase(it);
            break;
        }
    }
    // Until another scene is made active, Place falls back to the persistent scene.
    if (activeScene == scene) activeScene = nullptr;
}

void Lifecycle::MoveToPersistent(GameObject* go) { MoveToScene(go, persistent); }

void Lifecycle::MoveToScene(GameObject* go, Scene* scene) {
    Transform& t = go->transform_;
    // Only roots belong to a scene directly, so a child leaves its parent first. Activation is not
    // recomputed by the move, and the object becomes the last root of its new scene.
    if (t.parent()) t.SetParent(nullptr, true);
    Scene* from = go->scene_;
    if (from == scene) return;
    if (from) std::erase(from->roots_, go);
    go->scene_ = scene;
    scene->roots_.push_back(go);
}

void Lifecycle::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // A callback may start another walk, so each nesting depth has its own stack, kept for reuse.
    // The reference taken next must survive a nested emplace_back, so the container has to keep
    // its elements in place as it grows.
    if (walkDepth_ == walkStacks_.size()) walkStacks_.emplace_back();
    std::vector<GameObject*>& stack = walkStacks_[walkDepth_];
    stack.clear();
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        // Runs on every way out, including an exception from fn, so the depth stays balanced.
        ~Depth() { --depth; }
    } nested(walkDepth_);
    for (auto& s : scenes) {
        if (!s->loaded_) continue;
        // Pushed in reverse so that popping yields sibling order; each object is visited before
        // its children, and a whole subtree before the next sibling.
        for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->destroyed_) continue;
            // Children of an inactive object are inactive too, so the whole subtree is skipped.
            if (!includeInactive && !g->activeInHierarchy_) continue;
            fn(*g);
            // The children are read after fn, so any that fn adds to this object are visited as
            // well.
            auto& ch = g->transform_.children_;
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
}

}  // namespace engine
