// Fonts through stb_truetype (its implementation is compiled into libstb).
#include "engine/render/font.h"

#include <algorithm>
#include <fstream>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/log.h"

namespace engine {

// Keeps a TrueType file's bytes in memory and turns them into glyph pictures through stb_truetype.
// Loading fills data_ and then info_, which the other methods read. AtlasFor bakes one texture per
// pixel height on first request and keeps it in atlases_, while Rasterize draws a single glyph of
// any height into the caller's buffer and caches nothing. NextCodepoint stands apart and decodes
// UTF-8 text into the code points these lookups take.
struct Font::Info {
    stbtt_fontinfo font{};
};

Font::~Font() = default;

const Font::Glyph* Font::Atlas::Find(uint32_t cp) const {
    auto it = glyphs.find(cp);
    return it == glyphs.end() ? nullptr : &it->second;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "file not found";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    // stbtt_fontinfo keeps a pointer into these bytes, so data_ must be filled before
    // stbtt_InitFont and must not change afterwards.
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::string full = !path.empty() && path[0] == '/' ? path : assets::FullPath(path);
    std::string error;
    auto f = LoadFile(full, &error);
    if (!f) LogError(Str("Font \"", path, "\" cannot be loaded: ", error));
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static const std::string path = GW_DEJAVU_DIR "/DejaVuSans.ttf";  // made once: a lookup then allocates nothing
    return LoadAsset<Font>(path);
}
std::shared_ptr<Font> Font::DefaultMonospace() {
    static const std::string path = GW_DEJAVU_DIR "/DejaVuSansMono.ttf";
    return LoadAsset<Font>(path);
}

const Font::Atlas& Font::AtlasFor(int pixelHeight) {
    // Heights outside the range share an atlas: a request for 1000 returns the one for 256, so
    // glyph metrics must be read against the atlas's own pixelHeight.
    pixelHeight = std::clamp(pixelHeight, 4, 256);
    if (auto it = atlases_.find(pixelHeight); it != atlases_.end()) return it->second;
    Atlas& a = atlases_[pixelHeight];
    a.pixelHeight = pixelHeight;
    const stbtt_fontinfo& font = info_->font;
    const float scale = stbtt_ScaleForPixelHeight(&font, float(pixelHeight));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    a.ascent = float(asc) * scale, a.descent = float(desc) * scale, a.lineGap = float(gap) * scale;

    // Printable ASCII, Latin-1 (the Italian accents) and a few punctuation marks.
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    for (int c : {0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x2026, 0x20AC, 0xFFFD}) codepoints.push_back(c);

    // The first guess gives each glyph a square cell with 2 spare pixels: 200 code points at
    // height 16 need 200 * 18 * 18 = 64800 pixels, so side becomes 256 (65536).
    int side = 128;
    while (side * side < int(codepoints.size()) * (pixelHeight + 2) * (pixelHeight + 2)) side *= 2;
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<uint8_t> pixels;
    for (;; side *= 2) {
        pixels.assign(size_t(side) * size_t(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = float(pixelHeight);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = int(codepoints.size());
        range.chardata_for_range = packed.data();
        const bool ok = stbtt_PackFontRanges(&pc, data_.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pc);
        // A failed packing is tried again from a cleared bitmap of twice the side; growth ends at
        // 4096.
        if (ok || side >= 4096) break;
    }
    // Rows from the bottom, as textures keep them.
    a.texture = std::make_shared<Texture2D>(side, side, TextureFormat::Alpha8);
    auto& raw = a.texture->rawData();
    for (int y = 0; y < side; ++y)
        std::copy_n(&pixels[size_t(y) * size_t(side)], side, &raw[size_t(side - 1 - y) * size_t(side)]);
    a.texture->SetFilterMode(FilterMode::Bilinear);
    a.texture->SetWrapMode(WrapMode::Clamp);
    a.texture->Apply();
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        // Glyphs the font lacks are left out, so Find returns null for them instead of the font's
        // own missing-glyph box. The space stays for its advance.
        if (!stbtt_FindGlyphIndex(&font, codepoints[i]) && codepoints[i] != ' ') continue;
        Glyph g;
        const float s = float(side);
        // Packed rows count from the top but the texture was flipped, so v is mirrored and the
        // lower edge comes first: with side 256, rows 64 to 128 give v from 0.5 to 0.75.
        g.uv = Vec4(float(p.x0) / s, 1.0f - float(p.y1) / s, float(p.x1) / s, 1.0f - float(p.y0) / s);
        g.size = Vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
        // stb measures y downwards from the baseline; negating the lower edge gives the glyph's
        // bottom with y up, so yoff2 = 4 becomes -4, four pixels below the baseline.
        g.offset = Vec2(p.xoff, -p.yoff2);
        g.advance = p.xadvance;
        a.glyphs[uint32_t(codepoints[i])] = g;
    }
    return a;
}

// Returns false, with the outputs untouched, when the font lacks the glyph. A blank glyph such as
// the space returns true with an empty coverage. Rows run from the top, unlike the atlas texture,
// and top is negative above the baseline.
bool Font::Rasterize(uint32_t codepoint, float pixelHeight, std::vector<uint8_t>& coverage, int& width, int& height, int& left,
                     int& top) const {
    const stbtt_fontinfo& font = info_->font;
    if (!stbtt_FindGlyphIndex(&font, int(codepoint))) return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&font, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    width = std::max(0, x1 - x0), height = std::max(0, y1 - y0);
    left = x0, top = y0;
    coverage.assign(size_t(width) * size_t(height), 0);
    if (width > 0 && height > 0)
        stbtt_MakeCodepointBitmap(&font, coverage.data(), width, height, width, scale, scale, int(codepoint));
    return true;
}

// The result is in pixels, and pixelHeight is not clamped here as it is in AtlasFor.
float Font::Kerning(uint32_t a, uint32_t b, int pixelHeight) const {
    const stbtt_fontinfo& font = info_->font;
    return float(stbtt_GetCodepointKernAdvance(&font, int(a), int(b))) * stbtt_ScaleForPixelHeight(&font, float(pixelHeight));
}

// Moves i forward by at least one byte whatever the input, so a loop over the text ends. The
// caller checks i against the size first, since at the end this yields 0.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut short ends as
    // 0xFFFD.
    const auto byte = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
    uint8_t c = byte(i);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= n; ++k) {
        uint8_t d = byte(i + size_t(k));
        if ((d & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence so that it is decoded next: E2 82 41 gives
            // 0xFFFD, then 'A'.
            i += size_t(k);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A8 starts as 3 and becomes (3 << 6) | 0x28 =
        // 0xE8.
        cp = (cp << 6) | (d & 0x3Fu);
    }
    i += size_t(n) + 1;
    return cp;
}

}  // namespace engine
