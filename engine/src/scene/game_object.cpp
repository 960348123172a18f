// Scene objects and the free functions that create, find and destroy them.
#include "engine/scene/game_object.h"

#include "engine/core/assert.h"
#include "engine/engine.h"
#include "src/routine/scheduler.h"
#include "src/scene/lifecycle.h"

namespace engine {
namespace {
// The engine is looked up on each call and never cached, so everything below acts on whichever
// engine is current and needs one to exist.
Lifecycle& L() { return Engine::Current().lifecycle(); }
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// An object that went through Lifecycle::DestroyNow has already been released there, so Release
// must tolerate this second call.
GameObject::~GameObject() {
    Release();
    components_.clear();
}

void GameObject::SetActive(bool active) { L().SetActive(this, active); }

Scene* GameObject::scene() const { return L().SceneOf(*this); }

// On an active object, Attach runs Awake, and OnEnable if the component is enabled, before this
// returns. Start waits for the next RunStarts.
Component* GameObject::AddComponent(const TypeInfo& type) {
    ENGINE_ASSERT(type.create, "component type cannot be created");
    return L().Attach(this, type.create(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    return L().Attach(this, std::move(component), type);
}

// Builds the text from the leaf upwards: "Hand" under "Arm" under "Player" grows from "Hand" to
// "Arm/Hand" to "Player/Arm/Hand", with no leading slash.
std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name_ + "/" + p;
    return p;
}

// Components.
Component::~Component() { Release(); }

// These accessors read owner_, which Lifecycle::Attach sets after construction, so a component's
// constructor must not use them.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
void Component::SetEnabled(bool enabled) { L().SetEnabled(this, enabled); }

// Goes through the scheduler's own pointer and tests it, since a behaviour can be freed when no
// scheduler is current.
Behaviour::~Behaviour() {
    if (routines_ && RoutineScheduler::current) RoutineScheduler::current->StopAll(routines_);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
    // A routine cannot start on an inactive behaviour's object; it would never be resumed.
    if (!gameObject().activeInHierarchy()) return {};
    // routines_ is the group that StopAll and StopNamed act on later. Deactivating the object or
    // destroying the behaviour stops the group; merely disabling the behaviour does not.
    return Engine::Current().routines().Start(std::move(routine), routines_, name);
}
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { Engine::Current().routines().StopNamed(routines_, name); }
void Behaviour::StopAllRoutines() { Engine::Current().routines().StopAll(routines_); }
bool Behaviour::IsRunning(RoutineHandle handle) const { return Engine::Current().routines().IsRunning(handle); }

// These bodies run when a type has no override. The call clears the hook bit for the whole type
// and unlists this behaviour, so an override must not call its base version.
void Behaviour::Update() { L().OnHookMissing(this, kHookUpdate); }
void Behaviour::LateUpdate() { L().OnHookMissing(this, kHookLateUpdate); }
void Behaviour::FixedUpdate() { L().OnHookMissing(this, kHookFixedUpdate); }

// Free functions.
void Destroy(GameObject* object) { L().Destroy(object); }
void Destroy(Component* component) { L().Destroy(component); }
// The immediate forms run the teardown hooks before returning, while Destroy only queues the
// target for ProcessDestroys. Either way the memory stays until FlushGraveyard.
void DestroyImmediate(GameObject* object) { L().DestroyNow(object); }
void DestroyImmediate(Component* component) { L().DestroyNow(component); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed()) return;
    L().MoveToPersistent(object);
}

void MoveGameObjectToScene(GameObject* object, Scene& scene) {
    Lifecycle& l = L();
    // MoveToScene does not recompute activation, so an active object moved into the templates
    // scene would keep running there; that target is refused.
    if (!object || object->destroyed() || !scene.isLoaded() || &scene == l.templates) return;
    l.MoveToScene(object, &scene);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    Lifecycle& l = L();
    GameObject* go = l.NewObject(std::move(name));
    // Placement must precede RefreshActive, which reads the parent or the scene. With no parent,
    // the object becomes a root of the active scene, or of the persistent one if none is active.
    l.Place(go, nullptr, parent);
    l.RefreshActive(go);
    return go;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Lifecycle& l = L();
    return l.Clone(original, nullptr, parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    Lifecycle& l = L();
    // Place before activation so the copy's creation calls see its final placement.
    GameObject* copy = l.Clone(original, nullptr, parent, &position, &rotation);
    return copy;
}

// For "Player/Arm/Hand", first is "Player" and "Arm/Hand" is looked up below it. The first part
// may match at any depth, not just among roots.
GameObject* Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    std::string_view first = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(0, slash);
    L().ForEachObject([&](GameObject& g) {
        // The walk cannot be stopped early, so once something is found the remaining calls do
        // nothing and the first match in walk order wins.
        if (found || g.name() != first) return;
        if (slash == std::string_view::npos) {
            found = &g;
        } else if (Transform* t = g.transform().Find(nameOrPath.substr(slash + 1))) {
            // The walk filters only g, so the object at the end of the path needs its own activity
            // test. If it fails, the search goes on with the next object of that name.
            if (t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
    }, false);
    return found;
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    L().ForEachObject([&](GameObject& g) {
        if (!found && g.CompareTag(tag)) found = &g;
    }, false);
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    L().ForEachObject([&](GameObject& g) {
        if (g.CompareTag(tag)) out.push_back(&g);
    }, false);
    return out;
}

void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) {
    L().ForEachObject([&](GameObject& g) {
        // Indexing with a fresh size each time lets fn add components to this object, which may
        // reallocate the vector. Destroyed components stay in it until FlushGraveyard, hence the
        // alive test.
        for (size_t i = 0; i < g.components().size(); ++i) {
            Component* c = g.components()[i].get();
            if (c->alive()) fn(*c);
        }
    }, includeInactive);
}

}  // namespace engine
