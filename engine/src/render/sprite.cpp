// Sprites, sprite files and the sprite renderer (its batching lives in draw.cpp).
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "src/render/gpu.h"
#include "src/render/render_internal.h"

namespace engine {

// Builds sprites from a texture or a sprite file, and gives the sprite renderer its default
// material and its bounds. Load sends an image path straight to Create, while a ".json" path is
// checked field by field first, so Create alone fills in the defaults. A failed load is logged and
// gives null. The renderer takes size and pivot from its sprite and turns them into a world box
// through its transform.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Vec4 rect, Vec2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Both width and height at or below zero stand for the whole image: a 64 x 32 texture gives
    // (0, 0, 64, 32). This must come before the move below, which empties the pointer.
    if (texture && rect.z <= 0 && rect.w <= 0) rect = Vec4(0, 0, float(texture->width()), float(texture->height()));
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& relativePath) {
    // The length test comes first because size() - n would wrap around for a path shorter than the
    // extension.
    auto ends = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        return relativePath.size() >= n && relativePath.compare(relativePath.size() - n, n, ext) == 0;
    };
    if (!ends(".json")) {
        auto tex = LoadAsset<Texture2D>(relativePath);
        return tex ? Create(tex) : nullptr;
    }
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("Sprite \"", relativePath, "\" not found"));
        return nullptr;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below catches.
    Json j = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        LogError(Str("Sprite \"", relativePath, "\" cannot be read: ", why));
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("texture") || !j["texture"].is_string()) return fail("\"texture\" must name an image");
    auto tex = LoadAsset<Texture2D>(j["texture"].get<std::string>());
    if (!tex) return fail("its image cannot be loaded");
    // Left at zero when the file has no "rect", which Create reads as the whole image.
    Vec4 rect(0);
    Vec2 pivot(0.5f);
    float ppu = 100;
    if (j.contains("rect")) {
        const Json& r = j["rect"];
        if (!r.is_array() || r.size() != 4) return fail("\"rect\" must be [x, y, width, height]");
        for (int i = 0; i < 4; ++i) {
            if (!r[size_t(i)].is_number()) return fail("\"rect\" must be numbers");
            rect[i] = r[size_t(i)].get<float>();
        }
        // Touching the edge is allowed: in a 64 pixel wide image x 32 with width 32 passes, x 33
        // does not. A given width or height of zero is refused here, so Create cannot take it for
        // the whole image.
        if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > float(tex->width()) ||
            rect.y + rect.w > float(tex->height()))
            return fail("\"rect\" lies outside the image");
    }
    if (j.contains("pivot")) {
        const Json& p = j["pivot"];
        // The pivot has no range check, so it may lie outside the 0 to 1 rectangle.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return fail("\"pivot\" must be [x, y]");
        pivot = Vec2(p[0].get<float>(), p[1].get<float>());
    }
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) return fail("\"pixelsPerUnit\" must be positive");
        ppu = j["pixelsPerUnit"].get<float>();
    }
    return Create(tex, rect, pivot, ppu);
}

namespace render_defaults {
// Made on the first call and then shared by every caller, so a change to it shows wherever it is
// used.
std::shared_ptr<Material> SpriteMaterial() {
    static std::shared_ptr<Material> m;
    if (!m) {
        m = std::make_shared<Material>(gpu::BuiltinShader("Sprites/Default"));
        m->SetName("Sprites-Default");
    }
    return m;
}
std::shared_ptr<Material> ParticleMaterial() {
    static std::shared_ptr<Material> m;
    if (!m) {
        m = std::make_shared<Material>(gpu::BuiltinShader("Mobile/Particles/Alpha Blended"));
        m->SetName("Default-Particle");
    }
    return m;
}
}  // namespace render_defaults

SpriteRenderer::SpriteRenderer() : Renderer(Kind::Sprite) {}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const { return render_defaults::SpriteMaterial(); }

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    DescribeRenderer(t);
    ENGINE_FIELD(t, sprite);
    ENGINE_FIELD(t, color);
    ENGINE_FIELD(t, flipX);
    ENGINE_FIELD(t, flipY);
}

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the box has no size but still sits at the object's position.
    if (!sprite) return {transform().position(), Vec3(0)};
    Vec2 size = sprite->worldSize();
    // Pivot is a fraction of the size: 2 x 1 units with pivot (0.25, 0.5) gives lo (-0.5, -0.5)
    // and hi (1.5, 0.5).
    Vec2 lo = -sprite->pivot * size, hi = lo + size;
    // A flip mirrors the rectangle about the pivot.
    if (flipX) {
        // Negating swaps the ends, so lo stays the smaller one: -0.5 to 1.5 becomes -1.5 to 0.5.
        float a = -hi.x, b = -lo.x;
        lo.x = a, hi.x = b;
    }
    if (flipY) {
        float a = -hi.y, b = -lo.y;
        lo.y = a, hi.y = b;
    }
    Bounds local = Bounds::FromMinMax(Vec3(lo, 0), Vec3(hi, 0));
    return local.Transformed(transform().localToWorld());
}

}  // namespace engine
