// Textures: pictures in memory (loaded from files or made in code) and render targets.
//
// Pixel (0, 0) is the bottom-left corner, as texture coordinates count. A Texture2D keeps its pixels in
// memory; Apply() marks them for upload, which happens when a render device next draws with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class WrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
// RGBA32: four 8-bit channels. Alpha8: one 8-bit channel, read as (1, 1, 1, a) by the text shaders.
enum class TextureFormat { RGBA32 = 0, Alpha8 = 1 };

// 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Texture : public Asset {
public:
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    FilterMode filterMode() const { return filter_; }
    WrapMode wrapMode() const { return wrap_; }
    void SetFilterMode(FilterMode f);
    void SetWrapMode(WrapMode w);
    bool isRenderTarget() const { return renderTarget_; }

    // The GL texture name for the current device, uploading first when needed (0 without a device).
    uint32_t NativeHandle();

protected:
    Texture(int width, int height, TextureFormat format, bool renderTarget);
    virtual void Upload(bool created) = 0;  // called with the texture bound
    void MarkDirty() { dirty_ = true; }

    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    bool mipmaps_ = false;
    bool renderTarget_ = false;
    bool dirty_ = true;
    bool paramsDirty_ = true;
    uint32_t gl_ = 0;
    uint32_t generation_ = 0;  // device generation gl_ belongs to
    friend class RenderTexture;
};

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    // Raw pixels, row after row from the bottom; 4 bytes a pixel for RGBA32, 1 for Alpha8.
    std::vector<uint8_t>& rawData() { return pixels_; }
    const std::vector<uint8_t>& rawData() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Marks the pixels for upload.
    void Apply() { MarkDirty(); }
    bool mipmaps() const { return mipmaps_; }

    // PNG, JPEG, TGA or BMP under the assets directory; null and an error line when unreadable.
    static std::shared_ptr<Texture2D> Load(const std::string& relativePath);
    // Decodes an image file from any path (not cached).
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path, std::string* error = nullptr);
    // One-pixel textures shared by shaders whose texture property was never set.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();

private:
    void Upload(bool created) override;
    std::vector<uint8_t> pixels_;
};

class RenderTexture final : public Texture {
public:
    // depthBits 0 gives a colour-only target; 16 or 24 adds a depth buffer.
    RenderTexture(int width, int height, int depthBits = 24, TextureFormat format = TextureFormat::RGBA32);
    ~RenderTexture() override;
    int depthBits() const { return depth_; }
    // Changes the size; the contents are lost.
    void Resize(int width, int height);

    // The GL framebuffer name for the current device (0 without a device).
    uint32_t NativeFramebuffer();
    // A framebuffer of the colour alone (the same pixels): for passes that never use depth, which some
    // rasterizers draw faster without a depth buffer attached. The same as NativeFramebuffer() without one.
    uint32_t NativeColorFramebuffer();
    // Reads the pixels back (RGBA, bottom row first); empty without a device.
    std::vector<uint8_t> ReadPixels();

private:
    void Upload(bool created) override;
    int depth_ = 24;
    uint32_t fbo_ = 0, colorFbo_ = 0, depthRb_ = 0;
    uint32_t fboGeneration_ = 0;
};

}  // namespace engine
