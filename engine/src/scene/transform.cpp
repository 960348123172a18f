// Transform hierarchy and cached world placement.
#include "engine/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "src/scene/lifecycle.h"

namespace engine {

// Keeps each object's local placement as the source of truth and derives the world matrix and
// rotation from it on demand. Setters change local values and call MarkDirty, which flags the
// whole subtree; getters call Update, which recomputes through the parents only when flagged. A
// changed transform also enters its MoveQueue once, and the destructor leaves that queue so no
// dead pointer remains in it. SetParent and the sibling methods also keep the Lifecycle's root
// lists in step, as an object without a parent is listed there.
Transform::~Transform() { SetMoveQueue(nullptr); }

void Transform::SetMoveQueue(MoveQueue* queue) {
    if (queue == moveQueue_) return;
    if (queued_) {
        // Leave the old queue's lists (the one being drained too), so they never name a dead transform.
        for (auto* list : {&moveQueue_->moved_, &moveQueue_->draining_})
            for (Transform*& t : *list)
                if (t == this) t = nullptr;
        queued_ = false;
    }
    moveQueue_ = queue;
}

// Keeps the rule that below a dirty transform everything is dirty. Update upholds it from the
// other side, since cleaning a child first cleans its ancestors.
void Transform::MarkDirty() {
    ++changeStamp_;
    ++globalStamp_;
    // The queued_ flag holds a transform to one entry, however often it moves before the queue is
    // drained.
    if (moveQueue_ && !queued_) {
        queued_ = true;
        moveQueue_->moved_.push_back(this);
    }
    if (dirty_) {
        // Descendants are dirty already, but their stamps must move too.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Update() const {
    if (!dirty_) return;
    // Scale applies first, then rotation, then translation. The world rotation is multiplied
    // separately from quaternions, so scale never has to be separated out of the matrix.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    Update();
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Update();
    return worldRotation_;
}

// Multiplies local scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
// parent it is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1)) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// A local delta is turned by the rotation but not scaled, so its length stays in world units.
void Transform::Translate(const Vec3& delta, bool local) { SetPosition(position() + (local ? rotation() * delta : delta)); }

void Transform::Rotate(const Vec3& degrees, bool world) {
    Quat r = math::Euler(degrees);
    // The side of the product decides the axes: on the left r turns about world axes, on the right
    // about the object's own.
    if (world) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    // Swings the offset from the point: about the origin, 180 degrees around y takes (1,0,0) to
    // (-1,0,0). The rotation below then turns the object by the same amount.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    Lifecycle& l = Engine::Current().lifecycle();
    // World values are read before unlinking, because they depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene* scene = l.SceneOf(owner_);
    if (parent_) DetachFromParent();
    else l.RemoveRoot(&owner_);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    } else {
        l.AddRoot(&owner_, scene ? scene : l.activeScene);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(wp, 1)) : wp;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * wr : wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides out the parent's scale: world 6 under a parent of 2 gives local 3. An axis where
        // the parent is 0 keeps the world value and avoids the division.
        localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
    }
    MarkDirty();
    // Comes last, so objects that wake or sleep under the new parent already see their final
    // placement.
    l.RefreshActive(&owner_);
}

// Matches one path segment per level among direct children. If a child fits but the rest of the
// path fails below it, the next sibling of that name is tried.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = slash == std::string_view::npos ? path : path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != first) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// Also true for the transform itself, and at any depth.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : nullptr;
    if (!list) {
        const auto* roots = Engine::Current().lifecycle().RootsOf(owner_);
        if (!roots) return 0;
        return size_t(std::find(roots->begin(), roots->end(), &owner_) - roots->begin());
    }
    return size_t(std::find(list->begin(), list->end(), this) - list->begin());
}

// The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C. Larger
// values are cut to the end.
void Transform::SetSiblingIndex(size_t index) {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        sib.insert(sib.begin() + std::min(index, sib.size()), this);
    } else if (auto* roots = Engine::Current().lifecycle().RootsOf(owner_)) {
        std::erase(*roots, &owner_);
        roots->insert(roots->begin() + std::min(index, roots->size()), &owner_);
    }
}

// The largest size_t is cut to the list's length, which puts it at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(~size_t(0)); }

}  // namespace engine
