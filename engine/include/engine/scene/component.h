// Components and behaviours: the life cycle the engine calls, the enabled flag, routines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/scene/type.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    ~Component() override;

    // Components come from size-class pools, so those the frame walks over lie close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Components without an enabled flag of their own (transforms, bodies) stay enabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object active in the hierarchy: the state in which hooks run.
    bool isActiveAndEnabled() const { return running_; }

    const TypeInfo& type() const { return *type_; }
    template <class T>
    friend T* ComponentCast(Component* c);
    // This component as a behaviour, or null: a flag read, where a cast would compare type names.
    Behaviour* AsBehaviour();
    const Behaviour* AsBehaviour() const;
    // Destroyed (at once or at the end of the frame's update phase): look-ups pass over it.
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;
    explicit Component(bool behaviour) : behaviour_(behaviour) {}

    // Life cycle, in the order the engine calls them (see docs/architecture.md).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Lifecycle;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;       // OnEnable delivered, OnDisable not yet
    bool pendingStart_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool behaviour_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() : Component(true) {}
    ~Behaviour() override;

    // Starts a routine on this behaviour and runs it up to its first wait.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Frame hooks.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    // Physics notifications, delivered after each physics step to the behaviours of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnJointBreak(float) {}
    virtual void OnParticleCollision(GameObject&) {}
    virtual void OnParticleTrigger() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class Lifecycle;
    uint32_t routines_ = 0;        // head of this behaviour's routine list in the scheduler
    uint32_t listIndex_[3] = {~0u, ~0u, ~0u};  // position in the update, late and fixed lists
};

// The component as a T (a component class or an interface it implements), or null. Whether a type
// holds a T, and where, is the same for every component of that type: it is worked out by one real cast
// per (type, T) and then read from the type's memo, where a cast would compare type names at each
// level of the class tree.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        static const char target = 0;  // one per T
        // Only the type of the component's own class answers for it (one attached under another type
        // is cast the long way); checking that compares two pointers.
        const TypeInfo* type = c->type_;
        if (type && std::type_index(typeid(*c)) != type->cppType) type = nullptr;
        if (type)
            for (const TypeInfo::CastMemo& m : type->casts)
                if (m.target == &target)
                    return m.offset == TypeInfo::kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + m.offset);
        T* t = dynamic_cast<T*>(c);
        if (type) type->casts.push_back({&target, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : TypeInfo::kNotA});
        return t;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

inline Behaviour* Component::AsBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }
inline const Behaviour* Component::AsBehaviour() const { return behaviour_ ? static_cast<const Behaviour*>(this) : nullptr; }

}  // namespace engine
