// Colliders: the shapes objects have in the physics world (box, sphere, capsule, static triangle mesh).
//
// A collider on an object without a rigid body is static: it follows its transform when game code
// moves it. With a rigid body on the same object (or on an ancestor) it becomes part of that body.
// Field changes (size, centre, trigger flag...) take effect at the next physics step; the setters
// apply them at once. A collider without a body is read again only when its transform moves (standing
// colliders cost nothing per step): change its fields through the setters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
struct RaycastHit;
namespace physics_detail {
struct Proxy;
class World;
}  // namespace physics_detail

// World-space axis-aligned box.

// Triangles with optional per-vertex texture coordinates, loaded from a Wavefront OBJ file
// ("v", "vt" and "f" lines; polygons are fanned), from a JSON mesh file (a path ending in ".json", the
// format of render meshes: "vertices", "uv" and "indices" are read, the rest ignored), or made in code.
class CollisionMesh : public Asset {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;            // empty, or one per vertex
    std::vector<uint32_t> indices;   // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    // Checks the index range; false (and the reason in error) when the mesh cannot be used.
    bool Validate(std::string* error = nullptr) const;

    static std::shared_ptr<CollisionMesh> Load(const std::string& relativePath);
    // Parses OBJ text; null and the reason in error when it is malformed.
    static std::shared_ptr<CollisionMesh> ParseObj(const std::string& text, std::string* error = nullptr);
    // Parses a JSON mesh; null and the reason in error when it is malformed.
    static std::shared_ptr<CollisionMesh> ParseMeshJson(const std::string& text, std::string* error = nullptr);
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // in the object's local space

    void SetTrigger(bool trigger);
    void SetCenter(const Vec3& c);

    // The rigid body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape as the physics world holds it (empty while not in the world).
    Bounds bounds() const;
    // True while the collider is part of the physics world (enabled, on an active object).
    bool inWorld() const { return proxy_ != nullptr; }

    // The point of the shape nearest to p; p itself when it lies inside (for a mesh, the nearest surface
    // point).
    Vec3 ClosestPoint(const Vec3& p) const;
    // Casts a ray against this collider only.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

    // Number of the order in which colliders joined the world; orders notifications and query results.
    uint32_t serial() const;

    enum class Kind { Box, Sphere, Capsule, Mesh, Controller, Box2D };
    virtual Kind kind() const = 0;

    // Tells the world that a shape field changed (the setters call this).
    void MarkShapeChanged();

    // The fields every collider has; each collider type's Describe starts with this.
    template <class T>
    static void DescribeCollider(TypeBuilder<T>& t) {
        ENGINE_FIELD(t, isTrigger);
        ENGINE_FIELD(t, center);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    friend class physics_detail::World;
    physics_detail::Proxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    void SetSize(const Vec3& s);
    Kind kind() const override { return Kind::Box; }
    static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void SetRadius(float r);
    Kind kind() const override { return Kind::Sphere; }
    static void Describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    void SetRadius(float r);
    void SetHeight(float h);
    Kind kind() const override { return Kind::Capsule; }
    static void Describe(TypeBuilder<CapsuleCollider>& t);
};

// A static triangle mesh (on a kinematic body it moves with the body; dynamic bodies use the convex
// hull of its vertices). Ray hits report the texture coordinate of the point hit.
class MeshCollider : public Collider {
public:
    std::shared_ptr<CollisionMesh> mesh;
    bool convex = false;  // use the convex hull of the vertices instead of the triangles
    void SetMesh(std::shared_ptr<CollisionMesh> m);
    Kind kind() const override { return Kind::Mesh; }
    static void Describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace engine
