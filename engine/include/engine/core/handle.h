// Generation-checked handles: every engine object has an id that reads as absent once it is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// Index 0 is never used, so a zero id is the null handle.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object;

namespace handles {
ObjectId Register(Object* object);
void Unregister(ObjectId id);
Object* Resolve(ObjectId id);
}  // namespace handles

// Base of everything a handle can name: scene objects and components.
class Object {
public:
    Object() : id_(handles::Register(this)) {}
    virtual ~Object() { Release(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True until destroyed; handles read as absent from the moment this turns false.
    bool alive() const { return alive_; }

protected:
    friend class Lifecycle;
    // Makes every handle to this object read as absent. Called on destruction.
    void Release() {
        if (alive_) {
            alive_ = false;
            handles::Unregister(id_);
        }
    }

private:
    ObjectId id_;
    bool alive_ = true;
};

// A weak reference to an object or component of type T (T may be an interface the component implements).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { *this = target; }
    Ref& operator=(T* target) {
        if (!target) {
            id_ = {};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            id_ = static_cast<const Object*>(target)->id();
        } else {
            auto* o = dynamic_cast<const Object*>(target);
            id_ = o ? o->id() : ObjectId{};
        }
        return *this;
    }
    // The caller guarantees that id names a T (or nothing).
    static Ref FromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* get() const {
        Object* o = handles::Resolve(id_);
        if (!o) return nullptr;
        // Ids are type-checked where a Ref is made (from a T*, or by the scene loader), so a
        // plain down-cast is safe for engine types; interfaces need the cross-cast.
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    ObjectId id_{};
};

}  // namespace engine
