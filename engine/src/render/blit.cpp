// Full-screen passes, copies and the temporary-target pool.
#include "src/render/blit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/program.h"

namespace engine {
namespace {

Shader* CopyShader() {
    static std::shared_ptr<Shader> s;
    if (!s) s = gpu::BuiltinShader("Hidden/BlitCopy");
    return s.get();
}

Material* FillMaterial() {
    static std::unique_ptr<Material> m;
    if (!m) m = std::make_unique<Material>(gpu::BuiltinShader("Hidden/ScreenColor"));
    return m.get();
}

void DrawPass(Shader& shader, int pass, Texture& source, RenderTexture& destination, const Material* material) {
    ShaderProgram& program = shader.Program(pass);
    const ShaderPass& p = shader.pass(pass);
    gpu::BindFramebuffer(destination.NativeFramebuffer());
    gpu::SetViewport(0, 0, destination.width(), destination.height());
    gpu::SetScissor(false);
    gpu::SetBlend(p.blend);
    gpu::SetDepth(false, CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    // The destination's size replaces the camera's for this draw (gw_MapTexel reads it).
    FrameConstants& c = CurrentConstants();
    Vec4 saved = c.targetSize;
    c.targetSize = Vec4(float(destination.width()), float(destination.height()), 1.0f / float(destination.width()),
                        1.0f / float(destination.height()));
    TouchConstants();
    program.Use(material, &source);
    gpu::BindVertexArray(gpu::EmptyVertexArray());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    c.targetSize = saved;
    TouchConstants();
    ++gpu::Stats().drawCalls;
    ++gpu::Stats().blits;
    gpu::Stats().triangles += 1;
}

}  // namespace

namespace blit {

void Draw(Texture& source, RenderTexture& destination, const Material* material, int pass) {
    if (!gpu::HasDevice()) return;
    if (!material) {
        auto* src = dynamic_cast<RenderTexture*>(&source);
        if (src && src->width() == destination.width() && src->height() == destination.height() &&
            src->format() == destination.format()) {
            // Same size: a plain copy of the pixels.
            // Both names first: making a framebuffer binds it.
            const uint32_t readFbo = src->NativeFramebuffer(), drawFbo = destination.NativeFramebuffer();
            glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
            gpu::SetScissor(false);
            glBlitFramebuffer(0, 0, src->width(), src->height(), 0, 0, destination.width(), destination.height(),
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            gpu::BindFramebuffer(0);
            gpu::BindFramebuffer(destination.NativeFramebuffer());
            ++gpu::Stats().blits;
            return;
        }
        Shader* copy = CopyShader();
        DrawPass(*copy, source.filterMode() == FilterMode::Point ? 0 : 1, source, destination, nullptr);
        return;
    }
    Shader* shader = material->shader().get();
    if (!shader) return;
    if (pass >= shader->passCount()) {
        LogError(Str("Blit with pass ", pass, " of shader \"", shader->name(), "\", which has ", shader->passCount()));
        return;
    }
    if (pass >= 0) {
        DrawPass(*shader, pass, source, destination, material);
    } else {
        for (int i = 0; i < shader->passCount(); ++i) DrawPass(*shader, i, source, destination, material);
    }
}

void FillColor(RenderTexture& destination, const Color& color, int x, int y, int w, int h) {
    if (!gpu::HasDevice() || color.a <= 0) return;
    Material* m = FillMaterial();
    m->SetColor("_Color", color);
    Shader& s = *m->shader();
    ShaderProgram& program = s.Program(0);
    gpu::BindFramebuffer(destination.NativeFramebuffer());
    gpu::SetViewport(x, y, w, h);
    gpu::SetScissor(false);
    gpu::SetBlend(color.a >= 1 ? BlendMode::Off : BlendMode::Alpha);
    gpu::SetDepth(false, CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    program.Use(m);
    gpu::BindVertexArray(gpu::EmptyVertexArray());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++gpu::Stats().drawCalls;
}

bool TexelMapped(const Material* material, int pass) {
    if (!material) return true;  // the point copy maps texels; linear copies are never forwarded
    const Shader* s = material->shader().get();
    if (!s || pass >= s->passCount()) return false;
    if (pass >= 0) return s->pass(pass).texelMapped;
    for (int i = 0; i < s->passCount(); ++i)
        if (!s->pass(i).texelMapped) return false;
    return true;
}

bool Blends(const Material* material, int pass) {
    if (!material || !material->shader()) return false;
    const Shader* s = material->shader().get();
    if (pass >= 0) return pass < s->passCount() && s->pass(pass).blend != BlendMode::Off;
    for (int i = 0; i < s->passCount(); ++i)
        if (s->pass(i).blend != BlendMode::Off) return true;
    return s->passCount() > 1;  // later passes read what earlier ones wrote
}

}  // namespace blit

std::shared_ptr<RenderTexture> TargetPool::Get(int width, int height, int depthBits, TextureFormat format, FilterMode filter) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (Entry& e : entries_) {
        if (e.used || e.rt->width() != width || e.rt->height() != height || e.rt->format() != format ||
            (e.rt->depthBits() > 0) != (depthBits > 0))
            continue;
        e.used = true;
        e.lastFrame = frame_;
        e.rt->SetFilterMode(filter);
        return e.rt;
    }
    Entry e;
    e.rt = std::make_shared<RenderTexture>(width, height, depthBits, format);
    e.rt->SetFilterMode(filter);
    e.rt->SetWrapMode(WrapMode::Clamp);
    e.used = true;
    e.lastFrame = frame_;
    entries_.push_back(e);
    return e.rt;
}

void TargetPool::Release(const std::shared_ptr<RenderTexture>& rt) {
    for (Entry& e : entries_)
        if (e.rt == rt) {
            e.used = false;
            e.lastFrame = frame_;
        }
}

void TargetPool::EndFrame(int frames) {
    ++frame_;
    std::erase_if(entries_, [&](const Entry& e) { return !e.used && frame_ - e.lastFrame > uint64_t(frames); });
}

size_t TargetPool::inUse() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.used; }));
}

TargetPool& Pool() {
    static TargetPool pool;
    return pool;
}

}  // namespace engine
