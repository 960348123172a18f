// Scene objects: name, tag, layer, active flag, a transform and the components attached to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation creates (first time) and enables the components of the object and its children;
    // deactivation disables them and stops their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    // Attaches an already made component (used by the scene loader and cloning).
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path of names from the scene root, for messages: "Canvas/Panel/Button".
    std::string path() const;
    bool destroyed() const { return destroyed_; }
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Lifecycle;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;  // meaningful on roots; children take their root's scene
    uint32_t slot_ = ~0u;     // position in the engine's object table
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

// Destroys at the end of this frame's update phase; handles read as absent from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once: no further life-cycle call reaches it.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves a root object to the scene that survives loads.
void DontDestroyOnLoad(GameObject* object);
// Moves an object (made a root first) into a loaded scene, whose unloading then destroys it; nothing
// for a scene that is not loaded.
void MoveGameObjectToScene(GameObject* object, Scene& scene);

// Creates an empty object in the active scene (under parent when given). It is created active.
GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

// Copies the object's tree with its components' fields; references inside the tree point to the copies.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), parent);
    // The copy's component at the same position in its object.
    auto& src = component.gameObject().components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == &component) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

// Look-ups over loaded scenes. Find and FindWithTag see active objects only.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachComponent([&](Component& c) {
        if (!found) found = ComponentCast<T>(&c);
    }, includeInactive);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachComponent([&](Component& c) {
        if (auto* t = ComponentCast<T>(&c)) out.push_back(t);
    }, includeInactive);
    return out;
}

}  // namespace engine
