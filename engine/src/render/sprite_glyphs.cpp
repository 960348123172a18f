// Sprite-glyph atlas files.
#include "engine/render/sprite_glyphs.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace engine {

// Reads a JSON list of glyphs into an atlas, loading the sprite of each, and looks glyphs up by
// name. A glyph's place in the file is its index, which is also what a lookup returns. Loading is
// all or nothing: one bad entry is logged and gives null.
int SpriteGlyphAtlas::Find(std::string_view name) const {
    // Names must match exactly, and the first of two equal names wins.
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<SpriteGlyphAtlas> SpriteGlyphAtlas::Load(const std::string& relativePath) {
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("Sprite glyphs \"", relativePath, "\" not found"));
        return nullptr;
    }
    auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteGlyphAtlas> {
        LogError(Str("Sprite glyphs \"", relativePath, "\" cannot be read: ", why));
        return nullptr;
    };
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("glyphs") || !j["glyphs"].is_array())
        return fail("expected {\"glyphs\": [{\"name\": ..., \"sprite\": ...}, ...]}");
    auto atlas = std::make_shared<SpriteGlyphAtlas>();
    // File order is kept and no entry is skipped, so indices used by texts stay true to the file.
    for (size_t i = 0; i < j["glyphs"].size(); ++i) {
        const Json& g = j["glyphs"][i];
        if (!g.is_object() || !g.contains("sprite") || !g["sprite"].is_string() || (g.contains("name") && !g["name"].is_string()))
            return fail(Str("glyph ", i, " needs a \"sprite\" path (and a \"name\" text if named)"));
        auto sprite = LoadAsset<Sprite>(g["sprite"].get<std::string>());
        if (!sprite) return fail(Str("glyph ", i, ": its sprite cannot be loaded"));
        // A glyph without a name gets an empty one and is still reachable by its index.
        atlas->glyphs.push_back({g.value("name", std::string()), std::move(sprite)});
    }
    return atlas;
}

}  // namespace engine
