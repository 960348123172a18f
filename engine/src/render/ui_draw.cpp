// The interface layer: screen canvases drawn after every camera, images and texts in hierarchy order.
//
// Design notes. Each canvas tree is walked once per frame: rectangles are laid out top-down in canvas
// units, the objects' own scale and z-rotation are applied about each rectangle's pivot (tweens punch
// and turn interface elements that way), and everything becomes quads in screen pixels. Consecutive
// quads with the same texture share one draw; texts use the font's atlas, whose single channel reads
// as white with alpha, so images and texts go through the same shader.
#include "src/render/ui_draw.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/program.h"
#include "src/render/quad_vertex.h"

namespace engine::ui_draw {
namespace {

using Vertex = quad_vertex::Vertex;

// A 2-D affine map: p' = m · (x, y, 1).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
};

struct Batch {
    Texture* texture;
    size_t first, count;  // quads
};

struct State {
    uint32_t generation = 0;
    uint32_t vao = 0, vbo = 0, ibo = 0;
    size_t indexCapacity = 0;
    std::vector<Vertex> verts;
    std::vector<Batch> batches;
    std::vector<uint32_t> indices;
    std::vector<ui::Canvas*> canvases;  // this frame's, kept for the next
    std::shared_ptr<Material> material;
    float pixelsPerUnit = 1;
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

// One quad: corners in canvas units through the map, uv rectangle (u0, v0, u1, v1).
void Quad(Texture* tex, const Affine& m, Vec2 lo, Vec2 hi, Vec4 uv, const Color& c) {
    if (c.a <= 0) return;
    if (g.batches.empty() || g.batches.back().texture != tex) g.batches.push_back({tex, g.verts.size() / 4, 0});
    const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    const uint8_t col[4] = {Q(c.r), Q(c.g), Q(c.b), Q(c.a)};
    for (int k = 0; k < 4; ++k) {
        Vec2 p = m(corners[k]) * g.pixelsPerUnit;
        Vertex v;
        v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = 0;
        v.uv[0] = uvs[k].x, v.uv[1] = uvs[k].y;
        std::memcpy(v.color, col, 4);
        g.verts.push_back(v);
    }
    ++g.batches.back().count;
}

// The object's own scale and rotation about its pivot, in canvas units.
Affine LocalVisual(const Transform& t, Vec2 pivot) {
    const Vec3 s = t.localScale();
    const Vec3 e = t.localEulerAngles();
    const float r = -e.z * kDeg2Rad;  // the engine's positive z turn is clockwise seen from the front
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * s.x, m.b = sn * s.x, m.c = -sn * s.y, m.d = cs * s.y;
    m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

std::shared_ptr<Sprite> SpriteOf(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto hit = assets::Cached(typeid(Sprite), path)) return std::static_pointer_cast<Sprite>(hit);
    return LoadAsset<Sprite>(path);  // logs once; a failed path is tried again, cheaply, next frame
}

void DrawImage(const ui::Image& img, const ui::Rect& r, const Affine& m) {
    const Color c = img.drawnColor();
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
            const Vec2 pivot = img.GetComponent<ui::RectTransform>() ? img.GetComponent<ui::RectTransform>()->pivot : Vec2(0.5f);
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

// The pieces of a text as drawn, parsed again only when the text (or its rich-text flag) changed. Entries
// follow the texts' drawing order, so in a steady frame each lookup is the next entry; texts not drawn
// in a frame are forgotten at its end.
struct ParsedText {
    ObjectId owner;
    std::string source;
    bool rich = false;
    bool used = false;
    std::vector<TextSpan> spans;
};

struct TextCache {
    std::vector<ParsedText> entries;
    std::vector<Color> colorStack;
    size_t cursor = 0;

    const std::vector<TextSpan>& SpansOf(const ui::Text& text) {
        ParsedText* e = nullptr;
        if (cursor < entries.size() && entries[cursor].owner == text.id()) e = &entries[cursor];
        for (size_t i = 0; !e && i < entries.size(); ++i)
            if (entries[i].owner == text.id()) e = &entries[i], cursor = i;
        if (!e) {
            cursor = entries.size();
            e = &entries.emplace_back();
            e->owner = text.id();
            e->source = text.text;
            e->rich = !text.richText;  // differs: parsed below
        }
        ++cursor;
        e->used = true;
        if (e->rich != text.richText || e->source != text.text) {
            e->source = text.text;
            e->rich = text.richText;
            if (e->rich) {
                ParseRichTextSpans(e->source, e->spans, colorStack);
            } else {
                e->spans.clear();
                e->spans.push_back({0, uint32_t(e->source.size()), false, false, {}, 0});
            }
        }
        return e->spans;
    }

    void EndFrame() {
        std::erase_if(entries, [](const ParsedText& e) { return !e.used; });
        for (ParsedText& e : entries) e.used = false;
        cursor = 0;
    }
};
TextCache g_texts;

// The layout of one text, in buffers kept from text to text: lines are ranges of the glyph list.
struct PlacedGlyph {
    const Font::Glyph* g;
    float x;
    Color color;
};
struct LineRange {
    size_t begin = 0, end = 0;
    float width = 0;
};
std::vector<PlacedGlyph> g_glyphs;
std::vector<LineRange> g_lines;

void DrawText(const ui::Text& text, const ui::Rect& r, const Affine& m, float scale) {
    if (text.text.empty()) return;
    std::shared_ptr<Font> font = text.font.empty() ? Font::Default() : LoadAsset<Font>(text.font);
    if (!font) return;
    const int px = std::clamp(int(std::lround(float(text.fontSize) * scale)), 4, 256);
    const Font::Atlas& atlas = font->AtlasFor(px);
    Texture* tex = atlas.texture.get();
    const Color base = text.drawnColor();
    // Layout in pixels, then back to canvas units for the map.
    auto& glyphs = g_glyphs;
    auto& lines = g_lines;
    glyphs.clear();
    lines.clear();
    lines.push_back({});
    const float maxWidth = r.width * scale;
    const std::vector<TextSpan>& spans = g_texts.SpansOf(text);
    const std::string& source = text.text;
    float pen = 0;
    float lastBreakPen = -1;
    size_t lastBreak = 0;  // index in glyphs of the last space of the line
    for (const TextSpan& span : spans) {
        if (span.lineBreak) {
            lines.back().end = glyphs.size();
            lines.back().width = pen;
            lines.push_back({glyphs.size(), glyphs.size(), 0});
            pen = 0, lastBreakPen = -1;
            continue;
        }
        Color c = base;
        if (span.hasColor) c = Color(span.color.r, span.color.g, span.color.b, span.color.a * base.a);
        const std::string_view piece(source.data() + span.begin, span.end - span.begin);
        for (size_t i = 0; i < piece.size();) {
            uint32_t cp = NextCodepoint(piece, i);
            if (cp == '\n') {
                lines.back().end = glyphs.size();
                lines.back().width = pen;
                lines.push_back({glyphs.size(), glyphs.size(), 0});
                pen = 0, lastBreakPen = -1;
                continue;
            }
            const Font::Glyph* gl = atlas.Find(cp);
            if (!gl) gl = atlas.Find(0xFFFD);
            if (!gl) continue;
            if (cp == ' ') {
                lastBreakPen = pen;
                lastBreak = glyphs.size();
            }
            // Wrap at the last space when the line grows past the rectangle: what follows the space
            // starts the next line.
            if (cp != ' ' && maxWidth > 0 && pen + gl->advance > maxWidth && lastBreakPen > 0) {
                const float shift = glyphs.size() > lastBreak + 1 ? glyphs[lastBreak + 1].x : pen;
                for (size_t k = lastBreak + 1; k < glyphs.size(); ++k) glyphs[k].x -= shift;
                glyphs.erase(glyphs.begin() + long(lastBreak));
                lines.back().end = lastBreak;
                lines.back().width = lastBreakPen;
                lines.push_back({lastBreak, lastBreak, 0});
                pen -= shift;
                lastBreakPen = -1;
            }
            glyphs.push_back({gl, pen, c});
            pen += gl->advance;
        }
    }
    lines.back().end = glyphs.size();
    lines.back().width = pen;
    const float lineH = atlas.lineHeight();
    const float blockH = lineH * float(lines.size()) - atlas.lineGap;
    const int a = int(text.alignment);
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    const float top = r.max().y * scale;
    float firstBaseline;
    if (row == 0) firstBaseline = top - atlas.ascent;
    else if (row == 1) firstBaseline = r.center().y * scale + blockH * 0.5f - atlas.ascent;
    else firstBaseline = r.min().y * scale + blockH - atlas.ascent;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& line = lines[li];
        float x0 = r.min().x * scale;
        if (col == 1) x0 = r.center().x * scale - line.width * 0.5f;
        if (col == 2) x0 = r.max().x * scale - line.width;
        const float baseline = std::round(firstBaseline - lineH * float(li));
        x0 = std::round(x0);
        for (size_t k = line.begin; k < line.end; ++k) {
            const PlacedGlyph& gg = glyphs[k];
            if (gg.g->size.x <= 0 || gg.g->size.y <= 0) continue;
            Vec2 lo(x0 + gg.x + gg.g->offset.x, baseline + gg.g->offset.y);
            Vec2 hi = lo + gg.g->size;
            Quad(tex, m, lo / scale, hi / scale, gg.g->uv, gg.color);
        }
    }
}

// The canvas itself is its own rectangle; below it, rectangles lay out in their parents.
void Walk(GameObject& go, const ui::Rect& parentRect, const Affine& parentMap, float scale, bool root) {
    if (!go.activeInHierarchy()) return;
    ui::Rect rect = parentRect;
    Affine map = parentMap;
    if (!root)
        if (auto* rt = go.GetComponent<ui::RectTransform>()) {
            rect = rt->RectIn(parentRect);
            map = parentMap * LocalVisual(go.transform(), rect.min() + rect.size() * rt->pivot);
        }
    for (auto& c : go.components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* img = ComponentCast<ui::Image>(c.get())) DrawImage(*img, rect, map);
        else if (auto* txt = ComponentCast<ui::Text>(c.get())) DrawText(*txt, rect, map, scale);
    }
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), rect, map, scale, false);
}

void Collect(GameObject& go, std::vector<ui::Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<ui::Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back(c);
        return;  // nested canvases draw as part of their parent's tree
    }
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

void DrawCanvases(RenderTexture& target) {
    auto& canvases = g.canvases;
    canvases.clear();
    auto scan = [&](Scene& s) {
        for (GameObject* root : s.rootObjects()) Collect(*root, canvases);
    };
    scan(SceneManager::PersistentScene());
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scan(SceneManager::GetSceneAt(i));
    g_texts.EndFrame();  // texts of the previous frame not drawn again are forgotten
    if (canvases.empty()) return;
    // By sorting order, canvases of equal order in scene order (an insertion sort: no buffer, few canvases).
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j) std::swap(canvases[j], canvases[j - 1]);
    Ensure();
    g.verts.clear();
    g.batches.clear();
    for (ui::Canvas* c : canvases) {
        if (c->renderMode == ui::RenderMode::WorldSpace) continue;  // world canvases are not drawn yet
        const float scale = c->scaleFactor();
        g.pixelsPerUnit = scale;
        Walk(c->gameObject(), c->rect(), Affine{}, scale, true);
    }
    if (g.verts.empty()) return;
    const size_t quads = g.verts.size() / 4;
    gpu::BindVertexArray(g.vao);
    quad_vertex::EnsureIndices(g.indices, g.indexCapacity, quads, std::max<size_t>(256, quads * 2));
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.verts.size() * sizeof(Vertex)), g.verts.data(), GL_STREAM_DRAW);
    gpu::BindFramebuffer(target.NativeColorFramebuffer());
    gpu::SetViewport(0, 0, target.width(), target.height());
    gpu::SetScissor(false);
    FrameConstants& fc = CurrentConstants();
    fc.view = Mat4(1);
    fc.proj = glm::ortho(0.0f, float(target.width()), 0.0f, float(target.height()), -1.0f, 1.0f);
    fc.viewProj = fc.proj;
    fc.targetSize = Vec4(float(target.width()), float(target.height()), 1.0f / float(target.width()), 1.0f / float(target.height()));
    TouchConstants();
    Shader& shader = *g.material->shader();
    ShaderProgram& prog = shader.Program(0);
    gpu::SetBlend(BlendMode::Alpha);
    gpu::SetDepth(false, CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    for (const Batch& b : g.batches) {
        prog.Use(g.material.get(), b.texture);
        prog.SetObjectToWorld(Mat4(1));
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first * 6 * sizeof(uint32_t)));
        ++gpu::Stats().drawCalls;
        gpu::Stats().triangles += int64_t(b.count * 2);
    }
}

void ReleaseResources() {
    gpu::DeleteVertexArray(g.vao, g.generation);
    gpu::DeleteBuffer(g.vbo, g.generation);
    gpu::DeleteBuffer(g.ibo, g.generation);
    g.generation = 0;
    g.indexCapacity = 0;
}

}  // namespace engine::ui_draw
