// Command lists that a camera runs at a point of its effect chain: temporary targets, blits through
// material passes, and global shader values.
//
//   auto cb = std::make_shared<CommandBuffer>("Pixel Nostalgia");
//   cb->GetTemporaryRT("Temp", 320, 180, 0, FilterMode::Point);
//   cb->Blit(BuiltinTarget::CameraTarget, "Temp", material, 0);
//   cb->Blit("Temp", BuiltinTarget::CameraTarget);
//   cb->ReleaseTemporaryRT("Temp");
//   camera->AddCommandBuffer(CameraEvent::AfterImageEffects, cb);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material;

// CurrentActive is the image the camera drew (after its image effects). CameraTarget is the camera's
// picture at its pixel size, where it ends: in lists attached after the image effects, writing it
// writes the camera's viewport (the screen itself when the viewport is the whole of it), and until
// something writes it, it reads as the image (stretched when the image has another size). In lists
// attached before the image effects both name the image.
enum class BuiltinTarget { CameraTarget, CurrentActive };

// Names a target or source: the camera's image or picture, a temporary target by name, or a texture.
struct RenderTargetId {
    enum class Kind { None, Camera, Temporary, Texture };
    Kind kind = Kind::None;
    BuiltinTarget builtin = BuiltinTarget::CameraTarget;  // Kind::Camera
    std::string name;                  // temporary targets
    std::shared_ptr<Texture> texture;  // textures and render textures

    RenderTargetId() = default;
    RenderTargetId(BuiltinTarget b) : kind(Kind::Camera), builtin(b) {}
    RenderTargetId(std::string temporaryName) : kind(Kind::Temporary), name(std::move(temporaryName)) {}
    RenderTargetId(const char* temporaryName) : kind(Kind::Temporary), name(temporaryName) {}
    RenderTargetId(std::shared_ptr<Texture> t) : kind(Kind::Texture), texture(std::move(t)) {}
    template <class T>
    RenderTargetId(std::shared_ptr<T> t) : RenderTargetId(std::shared_ptr<Texture>(std::move(t))) {}
    bool SameAs(const RenderTargetId& o) const;
};

enum class CameraEvent { BeforeImageEffects, AfterImageEffects };

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : name(std::move(name)) {}

    std::string name;

    struct Command {
        enum class Op { GetTemporary, ReleaseTemporary, Blit, SetGlobalFloat, SetGlobalVector, SetGlobalTexture };
        Op op = Op::Blit;
        std::string name;              // temporary target or global value
        int width = -1, height = -1;   // GetTemporary; -1 is the size of the camera's image
        int depthBits = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureFormat format = TextureFormat::RGBA32;
        RenderTargetId source, destination;  // Blit
        std::shared_ptr<Material> material;  // Blit; null copies
        int pass = -1;                       // Blit; -1 runs every pass
        Vec4 value{0, 0, 0, 0};              // SetGlobalFloat (x) and SetGlobalVector
        RenderTargetId texture;              // SetGlobalTexture: a texture or a temporary target
    };

    void GetTemporaryRT(std::string name, int width, int height, int depthBits = 0,
                        FilterMode filter = FilterMode::Bilinear, TextureFormat format = TextureFormat::RGBA32);
    void ReleaseTemporaryRT(std::string name);
    // Draws source into destination: a copy without material (honouring the source's filter when the
    // sizes differ), else a full-screen draw of the material's pass with _MainTex set to source.
    void Blit(RenderTargetId source, RenderTargetId destination, std::shared_ptr<Material> material = nullptr, int pass = -1);
    void SetGlobalFloat(std::string name, float v);
    void SetGlobalVector(std::string name, const Vec4& v);
    void SetGlobalColor(std::string name, const Color& c) { SetGlobalVector(std::move(name), c.vec()); }
    void SetGlobalTexture(std::string name, RenderTargetId texture);
    void Clear() { commands_.clear(); }

    const std::vector<Command>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    // The first command of an operation naming name (a temporary target or a global), or null.
    const Command* Find(Command::Op op, std::string_view name) const;

private:
    std::vector<Command> commands_;
};

}  // namespace engine
