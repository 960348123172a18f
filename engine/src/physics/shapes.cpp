// Collider shapes: building the Bullet shape from a collider's fields, closest points and point tests.
#include <algorithm>
#include <cmath>

#include "engine/physics/body_2d.h"
#include "engine/scene/game_object.h"
#include "src/physics/world.h"

namespace engine::physics_detail {
namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Radius and straight length of a capsule collider along its axis.
void CapsuleSize(const ShapeKey& k, float& radius, float& segment) {
    // KeyOf packs a capsule as radius, height and axis number in a.x, a.y and a.z.
    int axis = std::clamp(int(k.a.z), 0, 2);
    // The radius follows the larger scale across the axis, so the capsule stays round under uneven
    // scaling.
    float other = axis == 0 ? MaxAbs(k.scale.y, k.scale.z) : axis == 1 ? MaxAbs(k.scale.x, k.scale.z) : MaxAbs(k.scale.x, k.scale.y);
    radius = std::max(std::fabs(k.a.x) * other, 1e-4f);
    float h = std::fabs(k.a.y * k.scale[axis]);
    // The height includes both round ends. Radius 0.5 and height 2 along y with scale (1,2,1) give
    // h = 4 and a segment of 3; a height below the diameter leaves 0, a sphere.
    segment = std::max(0.0f, h - 2 * radius);
}

// As CapsuleSize, but the axis is fixed to y.
void ControllerSize(const ShapeKey& k, float& radius, float& segment) {
    radius = std::max(std::fabs(k.a.x) * MaxAbs(k.scale.x, k.scale.z), 1e-4f);
    float h = std::fabs(k.a.y * k.scale.y);
    segment = std::max(0.0f, h - 2 * radius);
}

// Equal end points give a instead of a division by zero; this happens for capsules that have
// shrunk to a sphere.
Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The tests go through the regions around the triangle, corners and edges first. Each one
    // returns when p projects onto that feature, so what is left at the end lies over the face.
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of the three corners; dividing by their sum makes
    // them add up to 1.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vec3 AxisOf(int axis) { return axis == 0 ? Vec3(1, 0, 0) : axis == 1 ? Vec3(0, 1, 0) : Vec3(0, 0, 1); }

}  // namespace

// Gathers what decides a collider's shape into a value, without its position or rotation. What a
// holds depends on the kind, so code reading it must check kind first. forceConvex affects meshes
// alone.
ShapeKey KeyOf(const Collider& c, const Vec3& scale, bool forceConvex) {
    ShapeKey k;
    k.kind = c.kind();
    k.scale = scale;
    k.trigger = c.kind() != Collider::Kind::Controller && c.isTrigger;
    k.b = c.center;
    switch (c.kind()) {
        case Collider::Kind::Box: k.a = static_cast<const BoxCollider&>(c).size; break;
        case Collider::Kind::Box2D: {
            // A thin box across the object's plane; from here on it is a box like any other.
            auto& box = static_cast<const BoxCollider2D&>(c);
            k.kind = Collider::Kind::Box;
            k.a = Vec3(box.size, BoxCollider2D::kDepth);
            k.b = c.center + Vec3(box.offset, 0);
            break;
        }
        case Collider::Kind::Sphere: k.a = Vec3(static_cast<const SphereCollider&>(c).radius, 0, 0); break;
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            k.a = Vec3(cap.radius, cap.height, float(std::clamp(cap.direction, 0, 2)));
            break;
        }
        case Collider::Kind::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            // A plain pointer that does not keep the mesh alive; the key must not be used after
            // the mesh is gone.
            k.mesh = m.mesh.get();
            k.convex = m.convex || forceConvex;
            k.b = Vec3(0);  // meshes have no centre offset
            break;
        }
        case Collider::Kind::Controller: {
            auto& cc = static_cast<const CharacterController&>(c);
            // Held to at least the diameter before scaling; ControllerSize applies the same limit
            // again to the scaled sizes.
            k.a = Vec3(cc.radius, std::max(cc.height, 2 * cc.radius), 0);
            break;
        }
    }
    return k;
}

// Fills out from scratch. For shapes made here owned holds the shape and shape points at it; an
// unscaled concave mesh borrows the shared one instead. Sizes are kept above zero by a small
// minimum.
void BuildShape(const Collider& c, const ShapeKey& k, World& w, ShapeHolder& out) {
    out = ShapeHolder{};
    out.scale = k.scale;
    out.offset.setOrigin(ToBt(k.b * k.scale));
    switch (k.kind) {
        case Collider::Kind::Box2D:  // keyed as a box
        case Collider::Kind::Box: {
            Vec3 half = glm::max(glm::abs(k.a * k.scale) * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin shrinks with thin boxes so that it stays well inside them: a smallest
            // half size of 0.05 gives 0.0125, while 0.5 would give 0.125 and is capped at 0.04.
            box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
            out.owned = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            float s = std::max({std::fabs(k.scale.x), std::fabs(k.scale.y), std::fabs(k.scale.z)});
            out.owned = std::make_unique<btSphereShape>(std::max(std::fabs(k.a.x) * s, 1e-4f));
            break;
        }
        case Collider::Kind::Capsule: {
            float r, seg;
            CapsuleSize(k, r, seg);
            int axis = std::clamp(int(k.a.z), 0, 2);
            // Bullet's capsules take the length between the centres of the round ends, not the
            // full height.
            if (axis == 0) out.owned = std::make_unique<btCapsuleShapeX>(r, seg);
            else if (axis == 1) out.owned = std::make_unique<btCapsuleShape>(r, seg);
            else out.owned = std::make_unique<btCapsuleShapeZ>(r, seg);
            break;
        }
        case Collider::Kind::Controller: {
            float r, seg;
            ControllerSize(k, r, seg);
            out.owned = std::make_unique<btCapsuleShape>(r, seg);
            break;
        }
        case Collider::Kind::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            // A missing or invalid mesh leaves shape null, which users of the holder must expect;
            // ColliderRaycast tests for it.
            if (!m.mesh || !m.mesh->Validate()) return;
            if (k.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update for each point; the single
                // recalcLocalAabb after the loop makes up for it and must stay.
                for (const Vec3& v : m.mesh->vertices) hull->addPoint(ToBt(v * k.scale), false);
                hull->recalcLocalAabb();
                out.owned = std::move(hull);
                break;
            }
            out.mesh = w.Mesh(m.mesh);
            if (k.scale == Vec3(1)) {
                // Returning here matters: nothing is owned in this case, and the last line of the
                // function would set shape back to null.
                out.shape = out.mesh->shape.get();
                return;
            }
            // The scaled shape refers to the shared one instead of copying it, so out.mesh has to
            // stay for as long as this shape is in use.
            out.owned = std::make_unique<btScaledBvhTriangleMeshShape>(out.mesh->shape.get(), ToBt(k.scale));
            break;
        }
    }
    out.shape = out.owned.get();
}

// Works in the shape's own frame, where the axes are aligned and the centre is the origin. For
// solids an inside point returns p itself, not a copy sent through the transforms; ContainsPoint
// relies on that.
Vec3 ClosestPointOn(const ShapeKey& k, const btTransform& shapeWorld, const Vec3& p) {
    const Vec3 local = FromBt(shapeWorld.invXform(ToBt(p)));
    auto toWorld = [&](const Vec3& v) { return FromBt(shapeWorld(ToBt(v))); };
    switch (k.kind) {
        case Collider::Kind::Box2D:  // keyed as a box
        case Collider::Kind::Box: {
            Vec3 half = glm::abs(k.a * k.scale) * 0.5f;
            // With half sizes (1,1,1), the local point (3,0.5,0) is clamped to (1,0.5,0).
            Vec3 q = glm::clamp(local, -half, half);
            return q == local ? p : toWorld(q);
        }
        case Collider::Kind::Sphere: {
            float r = std::fabs(k.a.x) * std::max({std::fabs(k.scale.x), std::fabs(k.scale.y), std::fabs(k.scale.z)});
            float d = glm::length(local);
            // A point at the centre has d = 0 and returns p, so the division is not reached with
            // zero.
            return d <= r ? p : toWorld(local * (r / d));
        }
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller: {
            float r, seg;
            int axis = 1;
            if (k.kind == Collider::Kind::Capsule) {
                CapsuleSize(k, r, seg);
                axis = std::clamp(int(k.a.z), 0, 2);
            } else {
                ControllerSize(k, r, seg);
            }
            Vec3 ax = AxisOf(axis) * (seg * 0.5f);
            // A capsule is all points within r of its middle segment, so the nearest point on the
            // segment is moved out by r towards the point.
            Vec3 q = ClosestOnSegment(local, -ax, ax);
            Vec3 d = local - q;
            float len = glm::length(d);
            return len <= r ? p : toWorld(q + d * (r / len));
        }
        case Collider::Kind::Mesh: {
            if (!k.mesh || !k.mesh->Validate()) return p;
            const auto& v = k.mesh->vertices;
            const auto& ix = k.mesh->indices;
            Vec3 best = p;
            float bestD = std::numeric_limits<float>::infinity();
            // Tries the triangles one by one, so the cost grows with the mesh. The result lies on
            // the surface, even for a point enclosed by it.
            for (size_t t = 0; t + 2 < ix.size(); t += 3) {
                Vec3 q = ClosestOnTriangle(local, v[ix[t]] * k.scale, v[ix[t + 1]] * k.scale, v[ix[t + 2]] * k.scale);
                float d = glm::dot(q - local, q - local);
                if (d < bestD) {
                    bestD = d;
                    best = q;
                }
            }
            return toWorld(best);
        }
    }
    return p;
}

// The exact comparison works because ClosestPointOn hands an inside point back untouched. Meshes
// count as having no inside, convex ones included.
bool ContainsPoint(const ShapeKey& k, const btTransform& shapeWorld, const Vec3& p) {
    if (k.kind == Collider::Kind::Mesh) return false;
    return ClosestPointOn(k, shapeWorld, p) == p;
}

// Reads the controller's current transform instead of a key. Radius 0.5 and height 2 at scale 1
// give a half segment of 0.5; a height below the diameter gives 0.
CapsuleGeom ControllerCapsule(const CharacterController& cc) {
    const Transform& t = cc.transform();
    Vec3 s = t.lossyScale();
    CapsuleGeom g;
    g.centre = t.position() + t.rotation() * (cc.center * s);
    g.radius = std::max(cc.radius * MaxAbs(s.x, s.z), 1e-4f);
    float h = std::max(cc.height * std::fabs(s.y), 2 * g.radius);
    g.halfSegment = h * 0.5f - g.radius;
    return g;
}

}  // namespace engine::physics_detail
