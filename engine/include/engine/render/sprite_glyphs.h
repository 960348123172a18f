// Sprite-glyph atlases: the pictures a rich text inlines with <sprite=N> (by index) or
// <sprite name="x"> (by name), such as the item glyph and the controller buttons. A file lists them:
//   {"glyphs": [{"name": "item", "sprite": "art/ui/item_glyph.png"},
//               {"name": "south", "sprite": "art/ui/glyphs/south.json"}]}
// Each "sprite" is an image or a sprite file (engine/render/sprite.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

struct Sprite;

struct SpriteGlyphAtlas : Asset {
    struct Glyph {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Glyph> glyphs;

    // The glyph's index, or -1.
    int Find(std::string_view name) const;
    // A glyph file under the assets directory; null and an error line naming the file and the entry
    // when it cannot be read.
    static std::shared_ptr<SpriteGlyphAtlas> Load(const std::string& relativePath);
};

}  // namespace engine
