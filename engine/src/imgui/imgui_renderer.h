// Internal: drawing ImGui's draw lists with our GL device (a stream of its vertices and indices, its
// font atlas as one of our textures, its clip rectangles as scissors).
#pragma once

#include <memory>

struct ImDrawData;

namespace engine {

class RenderTexture;
class Texture2D;
class Material;

class ImGuiRenderer {
public:
    ImGuiRenderer();
    ~ImGuiRenderer();
    // The font atlas, made from ImGui's current font pixels; its address is the atlas's texture id.
    Texture2D* BuildFontTexture();
    // Draws over the target (which has the screen's size).
    void Draw(ImDrawData& data, RenderTexture& target);

private:
    uint32_t generation_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::shared_ptr<Texture2D> font_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
