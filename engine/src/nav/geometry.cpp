// The static walkable geometry of the physics world, as triangles for the navigation build.
#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "src/nav/nav_world.h"
#include "src/physics/world.h"

namespace engine::nav_detail {
namespace {

using physics_detail::FromBt;
using physics_detail::Proxy;
using physics_detail::ToBt;

// Collects static colliders as loose triangles for the navigation build. CollectStaticGeometry
// picks the physics proxies that count, and each shape is turned into world-space triangles that
// all go through Out. Every triangle gets three vertices of its own and is wound to face a given
// direction. Out only refers to the caller's vectors, so results are appended to what they already
// hold.
struct Out {
    std::vector<Vec3>& verts;
    std::vector<uint32_t>& tris;
    // Adds a triangle facing along outward (flipped if its winding says otherwise).
    void Tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
        Vec3 n = glm::cross(b - a, c - a);
        // Taken before the vertices are added, so the indices fit a list that is not empty: with 6
        // vertices present they are 6, 7 and 8.
        uint32_t base = uint32_t(verts.size());
        verts.push_back(a);
        if (glm::dot(n, outward) >= 0) {
            verts.push_back(b);
            verts.push_back(c);
        } else {
            verts.push_back(c);
            verts.push_back(b);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
};

void Box(Out& out, const btTransform& w, const Vec3& half) {
    auto P = [&](float x, float y, float z) { return FromBt(w(ToBt(Vec3(x, y, z) * half))); };
    const Vec3 c = FromBt(w.getOrigin());
    // Six faces, two triangles each, facing away from the centre.
    const int faces[6][4][3] = {
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
    };
    for (auto& f : faces) {
        Vec3 q[4];
        for (int i = 0; i < 4; ++i) q[i] = P(float(f[i][0]), float(f[i][1]), float(f[i][2]));
        // From the box centre to the middle of the face. Tri uses it to fix the winding, so the
        // corner order in the table need not be consistent.
        Vec3 outward = (q[0] + q[1] + q[2] + q[3]) * 0.25f - c;
        out.Tri(q[0], q[1], q[2], outward);
        out.Tri(q[0], q[2], q[3], outward);
    }
}

// A round shape (sphere or capsule) as its oriented bounding box: close enough for walls and pillars.
void RoundAsBox(Out& out, const btTransform& w, const btCollisionShape& shape) {
    btVector3 lo, hi;
    // Bounds are taken without rotation and the shape's transform is applied afterwards, so the
    // box turns with a tilted capsule.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btTransform centred = w * btTransform(btQuaternion::getIdentity(), (lo + hi) * 0.5f);
    Box(out, centred, FromBt((hi - lo) * 0.5f));
}

void Mesh(Out& out, const Proxy& p) {
    const CollisionMesh* m = p.key.mesh;
    if (!m || !m->Validate()) return;
    const btTransform w = p.ShapeWorld();
    // Left-over indices that do not make a full triangle are ignored: 7 indices give 2 triangles.
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        Vec3 a = FromBt(w(ToBt(m->vertices[m->indices[t]] * p.key.scale)));
        Vec3 b = FromBt(w(ToBt(m->vertices[m->indices[t + 1]] * p.key.scale)));
        Vec3 c = FromBt(w(ToBt(m->vertices[m->indices[t + 2]] * p.key.scale)));
        // Authored meshes come with either winding: walkable faces are made to face up.
        Vec3 n = glm::cross(b - a, c - a);
        // A normal pointing down is negated, which makes Tri swap two corners. A vertical face has
        // n.y = 0 and keeps its winding.
        out.Tri(a, b, c, n.y >= 0 ? n : -n);
    }
}

// Looks through the parents as well, so colliders on an agent's child objects are not built into
// the mesh as obstacles.
bool OnAgent(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<NavMeshAgent>()) return true;
    return false;
}

}  // namespace

void CollectStaticGeometry(LayerMask layers, std::vector<Vec3>& verts, std::vector<uint32_t>& tris) {
    auto* w = physics_detail::ExistingWorld();
    if (!w) return;
    w->Sync(false);
    Out out{verts, tris};
    for (auto& up : w->proxies()) {
        const Proxy& p = *up;
        // Leaves out proxies with a body, triggers and controllers, as well as those without a
        // collider or shape to read.
        if (!p.collider || p.body || p.trigger || p.controller || !p.own || !p.shape.shape) continue;
        if (!layers.Contains(p.object->layer()) || OnAgent(*p.object)) continue;
        const btTransform sw = p.ShapeWorld();
        switch (p.key.kind) {
            // The size is a full extent, so it is halved: size 2 at scale 3 gives 3. A negative
            // scale would give negative halves, hence the abs.
            case Collider::Kind::Box: Box(out, sw, glm::abs(p.key.a * p.key.scale) * 0.5f); break;
            case Collider::Kind::Mesh: Mesh(out, p); break;
            default: RoundAsBox(out, sw, *p.shape.shape); break;
        }
    }
}

}  // namespace engine::nav_detail
