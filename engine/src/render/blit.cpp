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

// Passes of "Hidden/BlitCopy".
constexpr int kPointCopy = 0, kPlainCopy = 1;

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

// A sampler object that reads the nearest texel and clamps, whatever the texture's own filter.
uint32_t NearestSampler() {
    static uint32_t sampler = 0, generation = 0;
    if (!sampler || generation != gpu::Generation()) {
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        generation = gpu::Generation();
    }
    return sampler;
}

// nearestUnit >= 0: the texture on that unit is read through the nearest sampler.
void DrawPass(Shader& shader, int pass, Texture& source, RenderTexture& destination, const Material* material, int nearestUnit = -1) {
    ShaderProgram& program = shader.Program(pass);
    const ShaderPass& p = shader.pass(pass);
    // Passes never use depth: drawn without a depth buffer attached, which some rasterizers reward.
    gpu::BindFramebuffer(destination.NativeColorFramebuffer());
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
    if (nearestUnit >= 0) glBindSampler(GLuint(nearestUnit), NearestSampler());
    gpu::BindVertexArray(gpu::EmptyVertexArray());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    if (nearestUnit >= 0) glBindSampler(GLuint(nearestUnit), 0);
    c.targetSize = saved;
    TouchConstants();
    ++gpu::Stats().drawCalls;
    ++gpu::Stats().blits;
    gpu::Stats().triangles += 2;
}

// big is small times a power of two (1, 2, 4, ...).
bool PowerOfTwoMultiple(int big, int small) {
    if (small <= 0 || big < small || big % small != 0) return false;
    const int k = big / small;
    return (k & (k - 1)) == 0;
}

// Same size and format: the pixels copied as they are.
bool CopyPixels(Texture& source, RenderTexture& destination) {
    if (!source.isRenderTarget() || source.width() != destination.width() || source.height() != destination.height() ||
        source.format() != destination.format())
        return false;
    auto& src = static_cast<RenderTexture&>(source);
    // Both names first: making a framebuffer binds it.
    const uint32_t readFbo = src.NativeColorFramebuffer(), drawFbo = destination.NativeColorFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    gpu::SetScissor(false);
    glBlitFramebuffer(0, 0, src.width(), src.height(), 0, 0, destination.width(), destination.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu::BindFramebuffer(0);
    ++gpu::Stats().blits;
    return true;
}

}  // namespace

namespace blit {

void NearestCopy(Texture& source, RenderTexture& destination) {
    if (!gpu::HasDevice() || CopyPixels(source, destination)) return;
    Shader* copy = CopyShader();
    // Enlarging by a power of two, the plain sampled copy through the nearest sampler lands on exactly the
    // texel the whole-number mapping picks, even where texture coordinates are walked in fixed point
    // (each step is then exact); software rasterizers copy it far faster. Other sizes take the
    // whole-number pass.
    if (PowerOfTwoMultiple(destination.width(), source.width()) && PowerOfTwoMultiple(destination.height(), source.height()))
        DrawPass(*copy, kPlainCopy, source, destination, nullptr, 0);  // _MainTex, its only texture, is on unit 0
    else
        DrawPass(*copy, kPointCopy, source, destination, nullptr);
}

void Draw(Texture& source, RenderTexture& destination, const Material* material, int pass) {
    if (!gpu::HasDevice()) return;
    if (!material) {
        if (CopyPixels(source, destination)) return;
        if (source.filterMode() == FilterMode::Point) NearestCopy(source, destination);
        else DrawPass(*CopyShader(), kPlainCopy, source, destination, nullptr);
        return;
    }
    Shader* shader = material->shader().get();
    if (!shader) return;
    if (pass >= shader->passCount()) {
        LogError(Str("Blit with pass ", pass, " of shader \"", shader->name(), "\", which has ", shader->passCount()));
        return;
    }
    for (int i = pass >= 0 ? pass : 0; i < (pass >= 0 ? pass + 1 : shader->passCount()); ++i) {
        if (shader->pass(i).copy) NearestCopy(source, destination);
        else DrawPass(*shader, i, source, destination, material);
    }
}

void Stretch(RenderTexture& source, RenderTexture& destination, int x, int y, int w, int h) {
    if (!gpu::HasDevice()) return;
    // Both names first: making a framebuffer binds it.
    const uint32_t readFbo = source.NativeColorFramebuffer(), drawFbo = destination.NativeColorFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    gpu::SetScissor(false);
    const bool same = source.width() == w && source.height() == h;
    glBlitFramebuffer(0, 0, source.width(), source.height(), x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu::BindFramebuffer(0);
    ++gpu::Stats().blits;
}

void FillColor(RenderTexture& destination, const Color& color, int x, int y, int w, int h) {
    if (!gpu::HasDevice() || color.a <= 0) return;
    Material* m = FillMaterial();
    m->SetColor("_Color", color);
    Shader& s = *m->shader();
    ShaderProgram& program = s.Program(0);
    gpu::BindFramebuffer(destination.NativeColorFramebuffer());
    gpu::SetViewport(x, y, w, h);
    gpu::SetScissor(false);
    gpu::SetBlend(color.a >= 1 ? BlendMode::Off : BlendMode::Alpha);
    gpu::SetDepth(false, CompareFunction::Always, false);
    gpu::SetCull(CullMode::Off);
    program.Use(m);
    gpu::BindVertexArray(gpu::EmptyVertexArray());
    glDrawArrays(GL_TRIANGLES, 0, 6);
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
