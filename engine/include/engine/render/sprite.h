// Sprites (a rectangle of a texture with a pivot) and the sprite renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite : Asset {
    std::shared_ptr<Texture2D> texture;
    Vec4 rect{0, 0, 0, 0};    // x, y, width, height in texture pixels from the bottom-left
    Vec2 pivot{0.5f, 0.5f};   // fraction of the rectangle that sits at the object's origin
    float pixelsPerUnit = 100;

    // The whole texture, or a rectangle of it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Vec4 rect = {0, 0, 0, 0},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // An image file (the whole picture) or a sprite file:
    //   {"texture": "textures/enemy.png", "rect": [0, 0, 64, 64], "pivot": [0.5, 0], "pixelsPerUnit": 100}
    static std::shared_ptr<Sprite> Load(const std::string& relativePath);
    // Size in world units.
    Vec2 worldSize() const { return Vec2(rect.z, rect.w) / pixelsPerUnit; }
};

// Draws a sprite in the object's xy plane, tinted by color, mirrored about its pivot by the flips.
// Sprites that share a material and a texture are drawn together in one batch.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer();
    Bounds bounds() const override;
    static void Describe(TypeBuilder<SpriteRenderer>& t);

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;
};

}  // namespace engine
