// Cloning an object tree: objects and components are copied first, then fields with references remapped.
#include <unordered_map>

#include "engine/core/assert.h"
#include "engine/engine.h"
#include "src/scene/lifecycle.h"

namespace engine {
namespace {

// Clones an object tree in two passes. The first walks the originals, makes an object or component
// for each one it copies and records old id to new id in the TreeMap. The second copies the
// component fields through their codecs, which look references up in that map. The root is then
// placed and posed, and activation comes last.
struct IdHash {
    size_t operator()(ObjectId id) const { return (size_t(id.index) << 32) ^ id.generation; }
};

class TreeMap final : public CloneContext {
public:
    ObjectId Map(ObjectId original) const override {
        auto it = map.find(original);
        // An id outside the cloned tree comes back unchanged, so a reference to a shared object
        // still points at that object.
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<ObjectId, ObjectId, IdHash> map;
};

}  // namespace

GameObject* Lifecycle::Clone(const GameObject& original, Scene* scene, Transform* parent, const Vec3* position,
                             const Quat* rotation, bool activate) {
    TreeMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Copy the objects and make their components, without any life-cycle call yet.
    std::function<GameObject*(const GameObject&)> copyTree = [&](const GameObject& src) {
        GameObject* dst = NewObject(src.name_);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.localPosition_ = src.transform_.localPosition_;
        dst->transform_.localRotation_ = src.transform_.localRotation_;
        dst->transform_.localScale_ = src.transform_.localScale_;
        map.map[src.id()] = dst->id();
        for (auto& c : src.components_) {
            // A skipped component gets no map entry, so a reference to it keeps the original id.
            if (c->destroyed_) continue;
            ENGINE_ASSERT(c->type_->create, "cannot clone a component whose type has no factory");
            std::unique_ptr<Component> copy = c->type_->create();
            Component* raw = copy.get();
            raw->owner_ = dst;
            raw->type_ = c->type_;
            raw->enabled_ = c->enabled_;
            dst->components_.push_back(std::move(copy));
            map.map[c->id()] = raw->id();
            pairs.emplace_back(c.get(), raw);
        }
        for (Transform* child : src.transform_.children_) {
            if (child->owner_.destroyed_) continue;
            GameObject* cc = copyTree(child->owner_);
            cc->transform_.parent_ = &dst->transform_;
            dst->transform_.children_.push_back(&cc->transform_);
        }
        return dst;
    };
    GameObject* root = copyTree(original);

    // This has to wait for the whole tree: a parent's component may refer to a child, whose new id
    // enters the map only when the recursion reaches it.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo& f : src->type_->fields) f.codec->Copy(f.Address(dst), f.Address(src), map);

    Place(root, scene, parent);
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    root->transform_.MarkDirty();
    // By now fields, parent and pose are set, so whatever activation triggers finds a complete
    // tree.
    if (activate) RefreshActive(root);
    return root;
}

}  // namespace engine
