// The interface layer: canvases drawn as quads, images and texts in hierarchy order.
//
// Design notes. Each canvas tree is walked once per drawing (the layout arithmetic of src/ui/ui_space.h,
// shared with pointer hits): rectangles are laid out top-down in canvas units, the objects' own scale
// and z-rotation are applied about each rectangle's pivot (tweens punch and turn interface elements that
// way), and everything becomes quads. Overlay canvases are drawn over every camera in screen pixels;
// camera canvases (on a plane in front of their camera) and world canvases (where their object is) are
// drawn by the camera in its pass, in world space, tested against its depth, before its image effects.
// Consecutive quads with the same texture and clip share one draw; texts use the font's atlas, whose
// single channel reads as white with alpha, so images and texts go through the same shader. A rectangle
// mask clips what lies below it with a scissor (its screen box) and drops the quads wholly outside it.
// Texts come laid out from src/render/text_layout.h, kept between frames.
#include "src/render/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/program.h"
#include "src/render/quad_vertex.h"
#include "src/render/text_layout.h"
#include "src/ui/ui_space.h"

namespace engine::ui_draw {
namespace {

using ui::Affine;

using Vertex = quad_vertex::Vertex;

// A scissor in target pixels.
struct Clip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Clip& o) const { return on == o.on && (!on || (x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1)); }
    Clip Intersect(const Clip& o) const {
        if (!on) return o;
        if (!o.on) return *this;
        return {true, std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

struct Batch {
    Texture* texture;     // null: the material's main texture
    Material* material;   // null: the interface's own
    size_t first, count;  // quads
    Clip clip;
};

struct State {
    uint32_t generation = 0;
    uint32_t vao = 0, vbo = 0, ibo = 0;
    size_t indexCapacity = 0;
    std::vector<Vertex> verts;
    std::vector<Batch> batches;
    std::vector<uint32_t> indices;
    std::vector<ui::Canvas*> canvases;
    struct Saved {
        bool masked;
        Clip clip;
    };
    std::vector<Saved> saved;  // per object being walked: whether it masks, and the clip above it
    std::shared_ptr<Material> material;
    // The canvas being drawn.
    ui::CanvasSpace space;
    Mat4 viewProj{1};
    Vec4 viewport{0, 0, 1, 1};
    float textScale = 1;
    Clip clip;
    Material* drawing = nullptr;  // the material of the graphic being drawn
};
State g;

void Ensure() {
    if (g.generation == gpu::Generation() && g.vao) return;
    g.generation = gpu::Generation();
    g.indexCapacity = 0;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    gpu::BindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    quad_vertex::SetLayout();
    if (!g.material) g.material = std::make_shared<Material>(gpu::BuiltinShader("UI/Default"));
}

uint8_t Q(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); }

// A canvas point (at depth z, canvas units) where it lands: target pixels (overlays, which have no
// depth) or the world (projected canvases).
Vec3 Place(Vec2 p, float z = 0) {
    if (!g.space.projected) return Vec3(p * g.space.scale, 0);
    return Vec3(g.space.toWorld * Vec4(p, z, 1));
}

// A world point in the bound target's pixels.
Vec2 ToPixels(const Vec3& world) {
    const Vec4 c = g.viewProj * Vec4(world, 1);
    if (c.w <= 1e-6f) return {-1e9f, -1e9f};
    const Vec2 ndc(c.x / c.w, c.y / c.w);
    return {g.viewport.x + (ndc.x * 0.5f + 0.5f) * g.viewport.z, g.viewport.y + (ndc.y * 0.5f + 0.5f) * g.viewport.w};
}

Vec2 PixelsOf(Vec2 canvasPoint) { return g.space.projected ? ToPixels(Place(canvasPoint)) : canvasPoint * g.space.scale; }

// One quad: corners in canvas units (lower left, lower right, upper right, upper left) through the map.
void Quad(Texture* tex, const Affine& m, const Vec2 (&corners)[4], Vec4 uv, const Color& c) {
    if (c.a <= 0) return;
    Vec3 p[4];
    for (int k = 0; k < 4; ++k) p[k] = Place(m(corners[k]), m.z);
    if (g.clip.on && !g.space.projected) {
        const float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
        const float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
        if (x1 <= g.clip.x0 || x0 >= g.clip.x1 || y1 <= g.clip.y0 || y0 >= g.clip.y1) return;  // wholly masked
    }
    if (g.batches.empty() || g.batches.back().texture != tex || g.batches.back().material != g.drawing || !(g.batches.back().clip == g.clip))
        g.batches.push_back({tex, g.drawing, g.verts.size() / 4, 0, g.clip});
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    const uint8_t col[4] = {Q(c.r), Q(c.g), Q(c.b), Q(c.a)};
    for (int k = 0; k < 4; ++k) {
        Vertex v;
        v.pos[0] = p[k].x, v.pos[1] = p[k].y, v.pos[2] = p[k].z;
        v.uv[0] = uvs[k].x, v.uv[1] = uvs[k].y;
        std::memcpy(v.color, col, 4);
        g.verts.push_back(v);
    }
    ++g.batches.back().count;
}

void Quad(Texture* tex, const Affine& m, Vec2 lo, Vec2 hi, Vec4 uv, const Color& c) {
    const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    Quad(tex, m, corners, uv, c);
}

std::shared_ptr<Sprite> SpriteOf(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto hit = assets::Cached(typeid(Sprite), path)) return std::static_pointer_cast<Sprite>(hit);
    return LoadAsset<Sprite>(path);  // logs once; a failed path is tried again, cheaply, next frame
}

void DrawImage(const ui::Image& img, const ui::Rect& r, const Affine& m) {
    const Color c = img.drawnColor();
    if (c.a <= 0) return;
    auto sprite = SpriteOf(img.sprite);
    Texture* tex = sprite && sprite->texture ? sprite->texture.get() : Texture2D::White().get();
    Vec4 uv(0, 0, 1, 1);
    Vec2 lo = r.min(), hi = r.max();
    if (sprite && sprite->texture) {
        const float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
        uv = Vec4(sprite->rect.x / tw, sprite->rect.y / th, (sprite->rect.x + sprite->rect.z) / tw, (sprite->rect.y + sprite->rect.w) / th);
        if (img.preserveAspect && sprite->rect.z > 0 && sprite->rect.w > 0 && r.width > 0 && r.height > 0) {
            const float aspect = sprite->rect.z / sprite->rect.w;
            Vec2 size = r.size();
            if (size.x / size.y > aspect) size.x = size.y * aspect;
            else size.y = size.x / aspect;
            const auto* rt = img.GetComponent<ui::RectTransform>();
            const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
            lo = r.min() + (r.size() - size) * pivot;
            hi = lo + size;
        }
    }
    const float fill = math::Clamp01(img.fillAmount);
    if (fill < 1) {
        hi.x = lo.x + (hi.x - lo.x) * fill;
        uv.z = uv.x + (uv.z - uv.x) * fill;
    }
    Quad(tex, m, lo, hi, uv, c);
}

void DrawRawImage(const ui::RawImage& img, const ui::Rect& r, const Affine& m) {
    const Color c = img.drawnColor();
    if (c.a <= 0) return;
    Texture* tex = img.texture ? static_cast<Texture*>(img.texture.get()) : nullptr;
    if (!tex && !img.material) tex = Texture2D::White().get();
    const Vec4& u = img.uvRect;
    Quad(tex, m, r.min(), r.max(), Vec4(u.x, u.y, u.x + u.z, u.y + u.w), c);
}

void DrawText(const ui::Text& text, const ui::Rect& r, const Affine& m) {
    if (text.text.empty()) return;
    const Color base = text.drawnColor();
    if (base.a <= 0) return;
    const float scale = g.textScale;
    const auto& quads = text_layout::Layout(text, r.size(), scale);
    if (quads.empty()) return;
    // Overlay text that is only moved lands on whole pixels.
    Vec2 origin = r.min() * scale;
    if (!g.space.projected && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
        const Vec2 t(m.tx * scale, m.ty * scale);
        origin = glm::round(origin + t) - t;
    }
    for (const text_layout::Quad& q : quads) {
        Color c = base;
        if (q.coloured) c = Color(q.color.r, q.color.g, q.color.b, q.color.a * base.a);
        else if (q.picture) c = Color(1, 1, 1, base.a);
        const Vec2 corners[4] = {(q.corners[0] + origin) / scale, (q.corners[1] + origin) / scale, (q.corners[2] + origin) / scale,
                                 (q.corners[3] + origin) / scale};
        Quad(q.texture, m, corners, q.uv, c);
    }
}

// The screen box of a mask's rectangle.
Clip MaskClip(const ui::Rect& r, const Affine& m) {
    const Vec2 corners[4] = {r.min(), {r.max().x, r.min().y}, r.max(), {r.min().x, r.max().y}};
    Clip c{true, 1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vec2& k : corners) {
        const Vec2 p = PixelsOf(m(k));
        c.x0 = std::min(c.x0, p.x), c.y0 = std::min(c.y0, p.y);
        c.x1 = std::max(c.x1, p.x), c.y1 = std::max(c.y1, p.y);
    }
    return c;
}

void DrawTree(ui::Canvas& canvas) {
    g.saved.clear();
    const Clip outer = g.clip;
    ui::WalkCanvas(
        canvas,
        [&](GameObject& go, const ui::Rect& rect, const Affine& map) {
            for (auto& c : go.components()) {
                if (!c->alive() || !c->isActiveAndEnabled()) continue;
                auto* graphic = ComponentCast<ui::Graphic>(c.get());
                if (!graphic) continue;
                g.drawing = graphic->material.get();
                if (auto* img = ComponentCast<ui::Image>(c.get())) DrawImage(*img, rect, map);
                else if (auto* txt = ComponentCast<ui::Text>(c.get())) DrawText(*txt, rect, map);
                else if (auto* raw = ComponentCast<ui::RawImage>(c.get())) DrawRawImage(*raw, rect, map);
            }
            g.drawing = nullptr;
            // A mask clips what lies below it.
            auto* mask = go.GetComponent<ui::RectMask2D>();
            const bool masked = mask && mask->isActiveAndEnabled();
            g.saved.push_back({masked, g.clip});
            if (masked) g.clip = g.clip.Intersect(MaskClip(rect, map));
            return true;
        },
        [&](GameObject&) {
            if (g.saved.back().masked) g.clip = g.saved.back().clip;
            g.saved.pop_back();
        });
    g.clip = outer;
}

// Draws batches from the bound vertex array.
void DrawBatches(const std::vector<Batch>& batches, bool depthTest, const Clip& base) {
    gpu::SetDepth(depthTest, depthTest ? CompareFunction::LessEqual : CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    for (const Batch& b : batches) {
        const Clip c = b.clip.Intersect(base);
        if (c.on) {
            const int x0 = int(std::floor(c.x0)), y0 = int(std::floor(c.y0));
            const int x1 = int(std::ceil(c.x1)), y1 = int(std::ceil(c.y1));
            if (x1 <= x0 || y1 <= y0) continue;
            gpu::SetScissor(true, x0, y0, x1 - x0, y1 - y0);
        } else {
            gpu::SetScissor(false);
        }
        Material* material = b.material ? b.material : g.material.get();
        ShaderProgram& prog = material->shader()->Program(0);
        // A material's own blending counts; the interface blends by alpha otherwise.
        const BlendMode blend = material->shader()->pass(0).blend;
        gpu::SetBlend(blend == BlendMode::Off ? BlendMode::Alpha : blend);
        prog.Use(material, b.texture);
        prog.SetObjectToWorld(Mat4(1));
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first * 6 * sizeof(uint32_t)));
        ++gpu::Stats().drawCalls;
        gpu::Stats().triangles += int64_t(b.count * 2);
    }
    gpu::SetScissor(false);
}

// Uploads the quads and draws the batches with the current constants.
void Submit(bool depthTest, const Clip& base) {
    if (g.verts.empty()) return;
    gpu::BindVertexArray(g.vao);
    const size_t quads = g.verts.size() / 4;
    quad_vertex::EnsureIndices(g.indices, g.indexCapacity, quads, std::max<size_t>(256, quads * 2));
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.verts.size() * sizeof(Vertex)), g.verts.data(), GL_STREAM_DRAW);
    DrawBatches(g.batches, depthTest, base);
}

void OverlayConstants(RenderTexture& target) {
    gpu::BindFramebuffer(target.NativeColorFramebuffer());  // overlays test no depth
    gpu::SetViewport(0, 0, target.width(), target.height());
    FrameConstants& fc = CurrentConstants();
    fc.view = Mat4(1);
    fc.proj = glm::ortho(0.0f, float(target.width()), 0.0f, float(target.height()), -1.0f, 1.0f);
    fc.viewProj = fc.proj;
    fc.targetSize = Vec4(float(target.width()), float(target.height()), 1.0f / float(target.width()), 1.0f / float(target.height()));
    TouchConstants();
}

size_t g_lastQuads = 0, g_lastBatches = 0;

void Begin() {
    Ensure();
    g.verts.clear();
    g.batches.clear();
    g.clip = Clip{};
}

}  // namespace

void DrawCanvases(RenderTexture& target) {
    ui::CollectCanvases(g.canvases);
    Begin();
    for (ui::Canvas* c : g.canvases) {
        if (ui::CanvasCamera(*c)) continue;  // drawn by its camera
        g.space = ui::SpaceOf(*c);
        g.textScale = g.space.scale;
        DrawTree(*c);
    }
    text_layout::EndFrame();
    g_lastQuads = g.verts.size() / 4;
    g_lastBatches = g.batches.size();
    if (g.verts.empty()) return;
    OverlayConstants(target);
    Submit(false, Clip{});
}

void DrawCameraCanvases(Camera& camera, Vec4 viewport) {
    ui::CollectCanvases(g.canvases);
    bool any = false;
    for (ui::Canvas* c : g.canvases) {
        if (ui::CanvasCamera(*c) == nullptr) continue;
        const bool mine = c->renderMode == ui::RenderMode::ScreenSpaceCamera
                              ? ui::CanvasCamera(*c) == &camera
                              : (camera.cullingMask & (1u << (unsigned(c->gameObject().layer()) & 31u))) != 0;
        if (!mine) continue;
        if (!any) {
            Begin();
            g.viewProj = camera.viewProjectionMatrix();
            g.viewport = viewport;
            any = true;
        }
        g.space = ui::SpaceOf(*c, &camera);
        // Texts take the atlas for the size the canvas shows at, near its middle.
        const Vec2 mid = c->size() * 0.5f;
        const float ppu = glm::length(PixelsOf(mid + Vec2(1, 0)) - PixelsOf(mid));
        g.textScale = std::clamp(std::round(ppu * 16) / 16, 1.0f / 16, 8.0f);
        DrawTree(*c);
    }
    if (!any) return;
    Submit(true, Clip{true, viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w});
}

struct Kept {
    uint32_t generation = 0, vao = 0, vbo = 0;
    std::vector<Batch> batches;
    ~Kept() {
        gpu::DeleteVertexArray(vao, generation);
        gpu::DeleteBuffer(vbo, generation);
    }
};

std::shared_ptr<Kept> KeepLastDrawing() {
    auto k = std::make_shared<Kept>();
    if (g.verts.empty() || !gpu::HasDevice()) return k;
    Ensure();
    k->generation = gpu::Generation();
    k->batches = g.batches;
    glGenVertexArrays(1, &k->vao);
    glGenBuffers(1, &k->vbo);
    gpu::BindVertexArray(k->vao);
    glBindBuffer(GL_ARRAY_BUFFER, k->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.verts.size() * sizeof(Vertex)), g.verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    quad_vertex::SetLayout();
    return k;
}

void DrawKept(Kept& k, RenderTexture& target) {
    if (!k.vao || k.generation != gpu::Generation()) return;
    OverlayConstants(target);
    gpu::BindVertexArray(k.vao);
    DrawBatches(k.batches, false, Clip{});
}

size_t LastQuadCount() { return g_lastQuads; }
size_t LastBatchCount() { return g_lastBatches; }

void ReleaseResources() {
    gpu::DeleteVertexArray(g.vao, g.generation);
    gpu::DeleteBuffer(g.vbo, g.generation);
    gpu::DeleteBuffer(g.ibo, g.generation);
    g.generation = 0;
    g.indexCapacity = 0;
}

}  // namespace engine::ui_draw
