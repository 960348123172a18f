// Textures in memory and render targets, uploaded to the device on first use after a change.
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/image_io.h"

namespace engine {

// Keeps texture settings, and for Texture2D the pixels, in memory and brings the device copy up to
// date on demand. The filter and wrap setters and Resize only set flags; NativeHandle then
// creates, uploads and configures whatever the flags ask for. Render targets go through the same
// path and build their framebuffers around the resulting texture. Each device name is stored with
// the generation it was made in, so names from an earlier device are recognised and replaced.
Color32 Color32::From(const Color& c) {
    // Clamps, then rounds to the nearest step: 0.5 becomes 128, and values above 1 stay at 255.
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Width and height are at least 1, which the pixel indexing and clamping in Texture2D rely on.
Texture::Texture(int width, int height, TextureFormat format, bool renderTarget)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), renderTarget_(renderTarget) {}

// The generation goes along because a name means something only on the device that made it.
Texture::~Texture() { gpu::DeleteTexture(gl_, generation_); }

void Texture::SetFilterMode(FilterMode f) {
    if (f != filter_) paramsDirty_ = true;
    filter_ = f;
}

void Texture::SetWrapMode(WrapMode w) {
    if (w != wrap_) paramsDirty_ = true;
    wrap_ = w;
}

// Returns 0 without a device and leaves the flags set, so the work is done once a device is there.
uint32_t Texture::NativeHandle() {
    if (!gpu::HasDevice()) return 0;
    bool created = false;
    // After a change of device the old name is worthless; a new texture starts empty, so both its
    // contents and its parameters must be sent again.
    if (!gl_ || generation_ != gpu::Generation()) {
        glGenTextures(1, &gl_);
        generation_ = gpu::Generation();
        dirty_ = true;
        paramsDirty_ = true;
        created = true;
    }
    if (dirty_ || paramsDirty_) {
        gpu::BindTexture(15, gl_);  // a scratch unit, so the units of a draw in progress stay as they are
        if (dirty_) {
            // Upload works on whatever texture is bound, so the binding above has to come first.
            Upload(created);
            dirty_ = false;
        }
        if (paramsDirty_) {
            // Mipmap filters are chosen only for textures with mip levels; a render target has
            // just level 0.
            bool mips = mipmaps_ && !renderTarget_;
            GLint minf = filter_ == FilterMode::Point ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                         : filter_ == FilterMode::Bilinear ? (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR)
                                                           : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
            GLint magf = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            GLint wrap = wrap_ == WrapMode::Repeat ? GL_REPEAT : wrap_ == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magf);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            paramsDirty_ = false;
        }
    }
    return gl_;
}

// --- Texture2D ---

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps) : Texture(width, height, format, false) {
    mipmaps_ = mipmaps;
    // Uses the stored size, which the base class has raised to at least 1, and starts with all
    // bytes zero: four per pixel for RGBA32, one for Alpha8.
    pixels_.assign(size_t(width_) * size_t(height_) * (format == TextureFormat::RGBA32 ? 4 : 1), 0);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Writes outside the image are ignored, whereas GetPixel32 clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32 q = Color32::From(c);
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::RGBA32) {
        uint8_t* p = &pixels_[i * 4];
        p[0] = q.r, p[1] = q.g, p[2] = q.b, p[3] = q.a;
    } else {
        // A one-channel texture keeps the alpha and drops the colour.
        pixels_[i] = q.a;
    }
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::RGBA32) {
        const uint8_t* p = &pixels_[i * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // White with the stored alpha, the same as shaders see through the swizzle set in Upload.
    return {255, 255, 255, pixels_[i]};
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture2D::Upload(bool created) {
    (void)created;
    GLenum internal = format_ == TextureFormat::RGBA32 ? GL_RGBA8 : GL_R8;
    GLenum fmt = format_ == TextureFormat::RGBA32 ? GL_RGBA : GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width_, height_, 0, fmt, GL_UNSIGNED_BYTE, pixels_.data());
    if (format_ == TextureFormat::Alpha8) {
        // Shaders read one-channel textures as white with the value as alpha.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // The four swizzle parameters have consecutive values, so adding i goes through red,
        // green, blue and alpha.
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GLenum(GL_TEXTURE_SWIZZLE_R + i), swizzle[i]);
    }
    // Without mipmaps the highest level is set to 0, so the texture counts as complete with its
    // single level.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    else glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// Reports failure through error, which may be null, and logs nothing itself; Load adds the log
// message.
std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path, std::string* error) {
    image_io::Image img;
    std::string why;
    if (!image_io::Decode(path, img, why)) {
        if (error) *error = why;
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(img.width, img.height, TextureFormat::RGBA32, false);
    // Replaces the zeroed pixels with the decoded ones, which must hold four bytes per pixel to
    // match the format given above.
    t->pixels_ = std::move(img.rgba);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& relativePath) {
    std::string error;
    auto t = LoadFile(assets::FullPath(relativePath), &error);
    if (!t) LogError(Str("Texture \"", relativePath, "\" cannot be loaded: ", error));
    return t;
}

namespace {
std::shared_ptr<Texture2D> Solid(uint8_t v) {
    auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    std::fill(t->rawData().begin(), t->rawData().end(), v);
    // Alpha is set back to full, so Black is opaque black and not transparent.
    t->rawData()[3] = 255;
    // One texel reads the same however it is filtered; the nearest read is the cheapest.
    t->SetFilterMode(FilterMode::Point);
    return t;
}
}  // namespace

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Made on first use and shared by all callers, so its pixels must not be changed.
    static std::shared_ptr<Texture2D> t = Solid(255);
    return t;
}
const std::shared_ptr<Texture2D>& Texture2D::Black() {
    static std::shared_ptr<Texture2D> t = Solid(0);
    return t;
}

// --- RenderTexture ---

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format, true), depth_(depthBits) {
    filter_ = FilterMode::Bilinear;
    wrap_ = WrapMode::Clamp;
}

// Both framebuffers and the depth buffer share one generation. The texture itself is released
// afterwards by the base destructor.
RenderTexture::~RenderTexture() {
    gpu::DeleteFramebuffer(fbo_, fboGeneration_);
    gpu::DeleteFramebuffer(colorFbo_, fboGeneration_);
    gpu::DeleteRenderbuffer(depthRb_, fboGeneration_);
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size keeps the contents; a new one leads to fresh storage at the next
    // NativeHandle, and what was drawn is lost.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    dirty_ = true;
}

void RenderTexture::Upload(bool created) {
    (void)created;
    if (format_ == TextureFormat::RGBA32 && !gpu::IsGles()) {
        // Colour targets are kept in blue-green-red-alpha order on desktop GL (an unsized format with
        // BGRA data lets the driver choose it): the order software rasterizers draw and copy fastest.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        GLenum internal = format_ == TextureFormat::RGBA32 ? GL_RGBA8 : GL_R8;
        GLenum fmt = format_ == TextureFormat::RGBA32 ? GL_RGBA : GL_RED;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width_, height_, 0, fmt, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The framebuffer's attachments follow the new storage.
    gpu::DeleteFramebuffer(fbo_, fboGeneration_);
    gpu::DeleteFramebuffer(colorFbo_, fboGeneration_);
    gpu::DeleteRenderbuffer(depthRb_, fboGeneration_);
}

uint32_t RenderTexture::NativeFramebuffer() {
    // Has to come before the check of fbo_, because it may run Upload, which deletes the
    // framebuffers when the storage is replaced.
    uint32_t tex = NativeHandle();
    if (!tex) return 0;
    if (fbo_ && fboGeneration_ == gpu::Generation()) return fbo_;
    if (fboGeneration_ != gpu::Generation()) colorFbo_ = 0;  // a name of an earlier device
    fboGeneration_ = gpu::Generation();
    glGenFramebuffers(1, &fbo_);
    gpu::BindFramebuffer(fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // Depth only: nothing draws with a stencil, and a depth clear of a combined depth-stencil buffer
        // that leaves the stencil alone is a slow read-modify-write on some rasterizers.
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete target is logged, but its name is still returned.
    if (status != GL_FRAMEBUFFER_COMPLETE)
        LogError(Str("Render target ", width_, " x ", height_, " is incomplete (status 0x", std::hex, status, ")"));
    return fbo_;
}

// Gives a framebuffer with the same colour texture but no depth buffer, so drawing through either
// one lands in the same pixels.
uint32_t RenderTexture::NativeColorFramebuffer() {
    const uint32_t full = NativeFramebuffer();
    // A target without depth needs no second framebuffer, as the full one already has colour only.
    if (!full || depth_ <= 0) return full;
    if (colorFbo_) return colorFbo_;  // made with the full one, under the same generation
    glGenFramebuffers(1, &colorFbo_);
    gpu::BindFramebuffer(colorFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, NativeHandle(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        LogError(Str("Render target ", width_, " x ", height_, " is incomplete without depth (status 0x", std::hex, status, ")"));
    return colorFbo_;
}

std::vector<uint8_t> RenderTexture::ReadPixels() {
    uint32_t fbo = NativeFramebuffer();
    if (!fbo) return {};
    // Four bytes per pixel whatever the format, with rows from the bottom up as GL delivers them.
    // Without a device the result is empty.
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 4);
    // Needed because NativeFramebuffer returns an existing framebuffer without binding it. It
    // stays bound afterwards.
    gpu::BindFramebuffer(fbo);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace engine
