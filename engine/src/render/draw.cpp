// Drawing one camera's renderers.
//
// Design notes. Renderers are gathered into a reused item list (no allocation in steady state), sorted,
// and drawn in runs: consecutive sprites with the same material and texture become one batch whose
// vertices are built on the CPU in world space; a particle renderer is one instanced draw of a unit quad
// with per-particle position, size, rotation and colour; meshes are drawn one sub-mesh at a time.
//
// Sprites sorted far to near rarely come in runs of one texture (flowers of three kinds across a
// field), so before drawing, a stretch of sprites of one material whose passes are all @placed is
// regrouped: the first sprite not yet drawn opens a run, and later sprites of its texture join it when
// their screen box (from the CPU corners, a few pixels larger) meets none of the sprites they pass over.
// Sprites that share no pixel give the same picture in any order; sprites that may share one keep theirs.
#include "src/render/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/program.h"
#include "src/render/quad_vertex.h"
#include "src/render/render_internal.h"

namespace engine::draw {
namespace {

struct Item {
    Renderer* renderer;
    const Material* material;
    const Texture* texture;  // sprites: the sprite's texture (batch key)
    float distance;
    int queue;
    int order;
    uint32_t subMesh;
    uint32_t index;  // gathering order: the last key, so that the sort keeps equal items in it
};

using SpriteVertex = quad_vertex::Vertex;

struct ParticleVertex {
    float posSize[4];
    uint8_t color[4];
    float rotation;
};
static_assert(sizeof(ParticleVertex) == 24);

struct Resources {
    uint32_t generation = 0;
    uint32_t spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    size_t spriteIndexCapacity = 0;  // sprites the index buffer covers
    uint32_t particleVao = 0, cornerVbo = 0, cornerIbo = 0, instanceVbo = 0;
    std::vector<Item> items;
    std::vector<SpriteVertex> spriteVerts;
    std::vector<ParticleVertex> particleVerts;
    std::vector<uint32_t> indices;
    // Regrouping sprites: the stretch being regrouped, its screen boxes, and the boxes passed over.
    std::vector<Item> regrouped;
    std::vector<Vec4> boxes;
    std::vector<uint8_t> taken;
    std::vector<uint32_t> passed;
};
Resources g_res;
bool g_regroup = true;

void Ensure() {
    if (g_res.generation == gpu::Generation() && g_res.spriteVao) return;
    g_res.generation = gpu::Generation();
    g_res.spriteIndexCapacity = 0;
    glGenVertexArrays(1, &g_res.spriteVao);
    glGenBuffers(1, &g_res.spriteVbo);
    glGenBuffers(1, &g_res.spriteIbo);
    gpu::BindVertexArray(g_res.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g_res.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_res.spriteIbo);
    quad_vertex::SetLayout();

    glGenVertexArrays(1, &g_res.particleVao);
    glGenBuffers(1, &g_res.cornerVbo);
    glGenBuffers(1, &g_res.cornerIbo);
    glGenBuffers(1, &g_res.instanceVbo);
    gpu::BindVertexArray(g_res.particleVao);
    const float corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ARRAY_BUFFER, g_res.cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glDisableVertexAttribArray(0);
    glVertexAttrib3f(0, 0, 0, 0);
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, 0, 0, -1);
    glDisableVertexAttribArray(3);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_res.cornerIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, g_res.instanceVbo);
    const GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, posSize)));
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glVertexAttribDivisor(5, 1);
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, rotation)));
    glVertexAttribDivisor(6, 1);
    gpu::BindVertexArray(0);
}

inline uint8_t Q(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); }

void ApplyPassState(const ShaderPass& p) {
    gpu::SetBlend(p.blend);
    gpu::SetDepth(true, p.ztest, p.zwrite);
    gpu::SetCull(p.cull);
}

// The sprite's corners in world space (lower left, lower right, upper right, upper left before flips).
void SpriteCorners(const SpriteRenderer& sr, Vec3 (&out)[4]) {
    const Sprite& sp = *sr.sprite;
    const Mat4& m = sr.transform().localToWorld();
    const float w = sp.rect.z / sp.pixelsPerUnit, h = sp.rect.w / sp.pixelsPerUnit;
    float x0 = -sp.pivot.x * w, x1 = x0 + w, y0 = -sp.pivot.y * h, y1 = y0 + h;
    if (sr.flipX) x0 = -x0, x1 = -x1;  // mirrored about the pivot; the texture follows the corners
    if (sr.flipY) y0 = -y0, y1 = -y1;
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k)
        out[k] = Vec3(m[0][0] * lx[k] + m[1][0] * ly[k] + m[3][0], m[0][1] * lx[k] + m[1][1] * ly[k] + m[3][1],
                      m[0][2] * lx[k] + m[1][2] * ly[k] + m[3][2]);
}

void DrawSpriteRun(const Item* begin, const Item* end) {
    const size_t count = size_t(end - begin);
    auto& verts = g_res.spriteVerts;
    verts.resize(count * 4);
    SpriteVertex* out = verts.data();
    for (const Item* it = begin; it != end; ++it) {
        auto* sr = static_cast<SpriteRenderer*>(it->renderer);
        const Sprite& sp = *sr->sprite;
        const float tw = sp.texture ? float(sp.texture->width()) : 1.0f, th = sp.texture ? float(sp.texture->height()) : 1.0f;
        const float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.z) / tw, v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.w) / th;
        const uint8_t c[4] = {Q(sr->color.r), Q(sr->color.g), Q(sr->color.b), Q(sr->color.a)};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        Vec3 corners[4];
        SpriteCorners(*sr, corners);
        for (int k = 0; k < 4; ++k) {
            SpriteVertex& v = *out++;
            v.pos[0] = corners[k].x;
            v.pos[1] = corners[k].y;
            v.pos[2] = corners[k].z;
            v.uv[0] = us[k];
            v.uv[1] = vs[k];
            std::memcpy(v.color, c, 4);
        }
    }
    gpu::BindVertexArray(g_res.spriteVao);
    quad_vertex::EnsureIndices(g_res.indices, g_res.spriteIndexCapacity, count, 1024);
    glBindBuffer(GL_ARRAY_BUFFER, g_res.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(SpriteVertex)), verts.data(), GL_STREAM_DRAW);

    const Material* mat = begin->material;
    auto* sr = static_cast<SpriteRenderer*>(begin->renderer);
    Texture* tex = sr->sprite->texture.get();
    Shader& shader = *mat->shader();
    for (int p = 0; p < shader.passCount(); ++p) {
        ShaderProgram& prog = shader.Program(p);
        ApplyPassState(shader.pass(p));
        prog.Use(mat, tex);
        prog.SetObjectToWorld(Mat4(1));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, nullptr);
        ++gpu::Stats().drawCalls;
        ++gpu::Stats().batches;
        gpu::Stats().triangles += int64_t(count * 2);
    }
}

bool AllPlaced(const Material& m) {
    const Shader& s = *m.shader();
    for (int p = 0; p < s.passCount(); ++p)
        if (!s.pass(p).placed) return false;
    return true;
}

// The box in normalised device coordinates a sprite can touch, widened by `margin`; all of them when a
// corner lies behind the eye.
Vec4 ScreenBox(const SpriteRenderer& sr, const Mat4& viewProj, float margin) {
    Vec3 corners[4];
    SpriteCorners(sr, corners);
    Vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    for (const Vec3& c : corners) {
        const Vec4 p = viewProj * Vec4(c, 1);
        if (!(p.w > 1e-6f)) return Vec4(-1e30f, -1e30f, 1e30f, 1e30f);
        const float x = p.x / p.w, y = p.y / p.w;
        if (!std::isfinite(x) || !std::isfinite(y)) return Vec4(-1e30f, -1e30f, 1e30f, 1e30f);
        box = Vec4(std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y));
    }
    return box + Vec4(-margin, -margin, margin, margin);
}

bool Overlap(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// Regroups items [begin, end), sprites of one @placed material in drawing order, so that sprites of one
// texture follow each other where no sprite they move ahead of may share a pixel with them.
void RegroupRun(Item* begin, Item* end) {
    const size_t n = size_t(end - begin);
    if (n < 3) return;
    constexpr size_t kMaxPassed = 64;  // sprites a run may move ahead of before it closes
    const FrameConstants& fc = CurrentConstants();
    // Two pixels of the target: rasterization touches no pixel whose centre lies outside the box.
    const float margin = 4.0f * std::max(fc.targetSize.z, fc.targetSize.w);
    auto& boxes = g_res.boxes;
    auto& taken = g_res.taken;
    auto& out = g_res.regrouped;
    auto& passed = g_res.passed;
    boxes.resize(n);
    taken.assign(n, 0);
    out.clear();
    for (size_t i = 0; i < n; ++i) boxes[i] = ScreenBox(*static_cast<SpriteRenderer*>(begin[i].renderer), fc.viewProj, margin);
    size_t first = 0;
    while (out.size() < n) {
        while (taken[first]) ++first;
        const Texture* tex = begin[first].texture;
        taken[first] = 1;
        out.push_back(begin[first]);
        passed.clear();
        for (size_t j = first + 1; j < n && passed.size() < kMaxPassed; ++j) {
            if (taken[j]) continue;
            bool joins = begin[j].texture == tex;
            for (size_t k = 0; joins && k < passed.size(); ++k) joins = !Overlap(boxes[j], boxes[passed[k]]);
            if (joins) {
                taken[j] = 1;
                out.push_back(begin[j]);
            } else {
                passed.push_back(uint32_t(j));
            }
        }
    }
    std::copy(out.begin(), out.end(), begin);
}

void DrawParticles(const Item& it, const Camera& cam) {
    auto* pr = static_cast<ParticleRenderer*>(it.renderer);
    ParticleSource* src = pr->source();
    if (!src) return;
    size_t n = 0;
    const ParticleInstance* p = src->LiveParticles(n);
    if (n == 0 || !p) return;
    auto& verts = g_res.particleVerts;
    verts.resize(n);
    // The live particles' box, each grown by the farthest corner of its quad (half the size along both
    // axes, turned): a system wholly outside the view is not sent at all.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < n; ++i) {
        const float reach = std::abs(p[i].size) * 0.7072f;
        lo = glm::min(lo, p[i].position - Vec3(reach));
        hi = glm::max(hi, p[i].position + Vec3(reach));
    }
    if (!cam.IsVisible(Bounds::FromMinMax(lo, hi))) return;
    for (size_t i = 0; i < n; ++i) {
        ParticleVertex& v = verts[i];
        v.posSize[0] = p[i].position.x;
        v.posSize[1] = p[i].position.y;
        v.posSize[2] = p[i].position.z;
        v.posSize[3] = p[i].size;
        v.color[0] = Q(p[i].color.r), v.color[1] = Q(p[i].color.g), v.color[2] = Q(p[i].color.b), v.color[3] = Q(p[i].color.a);
        v.rotation = p[i].rotation * kDeg2Rad;
    }
    gpu::BindVertexArray(g_res.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g_res.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
    const Material* mat = it.material;
    Shader& shader = *mat->shader();
    for (int k = 0; k < shader.passCount(); ++k) {
        ShaderProgram& prog = shader.Program(k);
        ApplyPassState(shader.pass(k));
        prog.Use(mat);
        prog.SetObjectToWorld(Mat4(1));
        prog.SetParticleParams(Vec4(pr->maxParticleSize, pr->flip.x, pr->flip.y, 0));
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, GLsizei(n));
        ++gpu::Stats().drawCalls;
        ++gpu::Stats().instancedDraws;
        gpu::Stats().triangles += int64_t(n * 2);
    }
}

void DrawMesh(const Item& it) {
    auto* mr = static_cast<MeshRenderer*>(it.renderer);
    MeshFilter* f = mr->filter();
    if (!f || !f->mesh) return;
    Mesh& mesh = *f->mesh;
    Mesh::SubMesh sm = mesh.subMesh(it.subMesh);
    if (sm.count == 0) return;
    uint32_t vao = mesh.NativeVertexArray();
    gpu::BindVertexArray(vao);
    Shader& shader = *it.material->shader();
    const Mat4& m = mr->transform().localToWorld();
    for (int p = 0; p < shader.passCount(); ++p) {
        ShaderProgram& prog = shader.Program(p);
        ApplyPassState(shader.pass(p));
        prog.Use(it.material);
        prog.SetObjectToWorld(m);
        glDrawElements(GL_TRIANGLES, GLsizei(sm.count), GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(sm.start) * sizeof(uint32_t)));
        ++gpu::Stats().drawCalls;
        gpu::Stats().triangles += sm.count / 3;
    }
}

}  // namespace

void DrawRenderers(Camera& camera) {
    Ensure();
    auto& items = g_res.items;
    items.clear();
    const uint64_t frame = render_lists::CurrentFrame();
    const Vec3 camPos = camera.transform().position();
    const Vec3 camFwd = camera.transform().forward();
    const unsigned mask = camera.cullingMask;
    for (Renderer* r : render_lists::Renderers()) {
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        const Renderer::Kind kind = r->kind();
        if (kind == Renderer::Kind::Other) continue;
        const auto& mats = r->sharedMaterials();
        if (mats.empty() || !mats[0] || !mats[0]->shader()) continue;
        const Texture* tex = nullptr;
        if (kind == Renderer::Kind::Sprite) {
            auto* sr = static_cast<SpriteRenderer*>(r);
            if (!sr->sprite || !sr->sprite->texture || sr->sprite->rect.z <= 0 || sr->sprite->rect.w <= 0) continue;
            tex = sr->sprite->texture.get();
        } else if (kind == Renderer::Kind::Mesh) {
            auto* mr = static_cast<MeshRenderer*>(r);
            if (!mr->filter() || !mr->filter()->mesh) continue;
        }
        if (kind != Renderer::Kind::Particles && !camera.IsVisible(r->bounds())) continue;
        r->visibleFrame_ = frame;
        const Vec3 pos = r->transform().position();
        float dist = glm::dot(pos - camPos, camFwd);
        if (std::isnan(dist)) dist = 0;  // the sort needs an order (a broken transform draws anyway)
        size_t subs = 1;
        if (kind == Renderer::Kind::Mesh) subs = std::max(mats.size(), static_cast<MeshRenderer*>(r)->filter()->mesh->subMeshCount());
        for (size_t s = 0; s < subs; ++s) {
            const Material* m = mats[std::min(s, mats.size() - 1)].get();
            if (s >= mats.size() || !m || !m->shader()) continue;
            items.push_back({r, m, tex, dist, m->renderQueue(), r->sortingOrder, uint32_t(s), uint32_t(items.size())});
        }
    }
    // A stable order without the buffer a stable sort takes: ties fall back to the gathering order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.queue < 2500) {
            if (a.material != b.material) return a.material < b.material;
            if (a.distance != b.distance) return a.distance < b.distance;
        } else if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.index < b.index;
    });
    if (g_regroup)
        for (size_t s = 0; s < items.size();) {
            size_t e = s + 1;
            if (items[s].renderer->kind() == Renderer::Kind::Sprite && AllPlaced(*items[s].material))
                while (e < items.size() && items[e].renderer->kind() == Renderer::Kind::Sprite && items[e].material == items[s].material) ++e;
            if (e - s > 2) RegroupRun(&items[s], &items[0] + e);
            s = e;
        }
    size_t i = 0;
    while (i < items.size()) {
        const Item& it = items[i];
        switch (it.renderer->kind()) {
            case Renderer::Kind::Sprite: {
                size_t j = i + 1;
                while (j < items.size() && items[j].renderer->kind() == Renderer::Kind::Sprite && items[j].material == it.material &&
                       items[j].texture == it.texture)
                    ++j;
                DrawSpriteRun(&items[i], &items[0] + j);
                i = j;
                continue;
            }
            case Renderer::Kind::Particles: DrawParticles(it, camera); break;
            case Renderer::Kind::Mesh: DrawMesh(it); break;
            case Renderer::Kind::Other: break;
        }
        ++i;
    }
}

void SetRegroupSprites(bool enabled) { g_regroup = enabled; }
bool RegroupSprites() { return g_regroup; }

void ReleaseResources() {
    const uint32_t gen = g_res.generation;
    gpu::DeleteVertexArray(g_res.spriteVao, gen);
    gpu::DeleteBuffer(g_res.spriteVbo, gen);
    gpu::DeleteBuffer(g_res.spriteIbo, gen);
    gpu::DeleteVertexArray(g_res.particleVao, gen);
    gpu::DeleteBuffer(g_res.cornerVbo, gen);
    gpu::DeleteBuffer(g_res.cornerIbo, gen);
    gpu::DeleteBuffer(g_res.instanceVbo, gen);
    g_res.generation = 0;
    g_res.spriteIndexCapacity = 0;
}

}  // namespace engine::draw
