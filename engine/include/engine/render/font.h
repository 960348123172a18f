// Fonts: TrueType files rasterised into glyph atlases (DejaVu from the system's fonts by default).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Font : public Asset {
public:
    ~Font() override;

    struct Glyph {
        Vec4 uv{0, 0, 0, 0};      // u0, v0, u1, v1 in the atlas (v up)
        Vec2 offset{0, 0};        // from the pen on the baseline to the quad's bottom-left, in pixels (y up)
        Vec2 size{0, 0};          // quad size in pixels
        float advance = 0;        // pen movement in pixels
    };
    // Every glyph of Latin text at one pixel height, packed into one Alpha8 texture.
    struct Atlas {
        int pixelHeight = 0;
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
        std::shared_ptr<Texture2D> texture;
        std::unordered_map<uint32_t, Glyph> glyphs;
        const Glyph* Find(uint32_t codepoint) const;
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    // A font file under the assets directory, or (when the path is absolute) anywhere.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    // DejaVu Sans and DejaVu Sans Mono from the system's font directory (null and an error line if missing).
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultMonospace();

    // The atlas for a pixel height (made on first call; 4 to 256 pixels).
    const Atlas& AtlasFor(int pixelHeight);
    // Coverage of one glyph, rows from the top; false when the font has no such glyph.
    bool Rasterize(uint32_t codepoint, float pixelHeight, std::vector<uint8_t>& coverage, int& width, int& height,
                   int& left, int& top) const;
    float Kerning(uint32_t a, uint32_t b, int pixelHeight) const;

private:
    Font() = default;
    struct Info;
    std::vector<uint8_t> data_;
    std::unique_ptr<Info> info_;
    std::map<int, Atlas> atlases_;
};

// Decodes one UTF-8 code point at text[i], moving i past it (malformed bytes read as U+FFFD).
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
