// Position, rotation and scale of a scene object, relative to its parent, with cached world values.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class MoveQueue;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const { return Vec3(localToWorld() * Vec4(v, 0)); }

    // Moves by a displacement in world space (or in local axes when local is true).
    void Translate(const Vec3& delta, bool local = false);
    // Rotates by Euler degrees about the local axes (or the world axes when world is true).
    void Rotate(const Vec3& degrees, bool world = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform* root();
    // Changes the parent; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever this transform or an ancestor moves; lets physics and rendering see changes.
    uint64_t changeStamp() const { return changeStamp_; }
    // Bumped whenever any transform moves; lets physics skip looking for moved objects when none moved.
    static uint64_t globalChangeStamp() { return globalStamp_; }
    // While a queue is set, the first move after each drain of the queue (this transform's or an
    // ancestor's) lists this transform on it. Null stops it.
    void SetMoveQueue(MoveQueue* queue);
    MoveQueue* moveQueue() const { return moveQueue_; }

private:
    friend class Lifecycle;
    friend class MoveQueue;
    void MarkDirty();
    void Update() const;
    void DetachFromParent();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    uint64_t changeStamp_ = 0;
    MoveQueue* moveQueue_ = nullptr;
    bool queued_ = false;
    static inline uint64_t globalStamp_ = 0;
};

// Transforms that moved since the queue was last drained, each listed once: a system that keeps its own
// copies of placements (physics) visits only what moved instead of checking every transform it copied.
// Whoever sets a queue on transforms sets it back to null before the queue goes.
class MoveQueue {
public:
    MoveQueue() = default;
    MoveQueue(const MoveQueue&) = delete;
    MoveQueue& operator=(const MoveQueue&) = delete;

    bool empty() const { return moved_.empty(); }
    // Calls f(transform) for each transform listed, and empties the list; moves made meanwhile list
    // their transforms again for the next drain.
    template <class F>
    void Drain(F&& f) {
        draining_.swap(moved_);
        for (Transform*& t : draining_) {
            if (!t) continue;  // left the queue while listed
            Transform& listed = *t;
            listed.queued_ = false;
            f(listed);
        }
        draining_.clear();
    }

private:
    friend class Transform;
    std::vector<Transform*> moved_, draining_;
};

}  // namespace engine
