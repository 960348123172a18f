// Interface texts as quads: rich-text tags read into styled pieces, pieces laid out in lines that wrap
// at spaces, lines aligned in the rectangle; cached per text.
//
// Design notes. A text is read again only when its characters, rich-text flag or sprite atlas change
// (so a tag it cannot read is reported once per change), and laid out again only when, besides, its
// font, size, alignment, rectangle size or pixel scale change. Quads are kept in pixels from the
// rectangle's lower left corner, so a text that only moves (a scrolling list) reuses them as they are.
// Entries follow the drawing order, so in a steady frame each lookup is the next entry; a text's entry
// goes with the text, or after it has not been drawn for ten seconds or so. Bold is drawn
// twice a little apart; italic leans the quads; a size tag draws from the font's atlas for that size;
// a sprite glyph stands on the baseline, as tall as the font's ascent to descent.
#include "src/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_glyphs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace engine::text_layout {
namespace {

// Turns a text into textured quads in two cached stages. Layout finds the text's Entry, has Reader
// split the source into styled spans when the source changed, then has Lay place those spans as
// items on lines and emit the quads. Entries, the lookup cursor and the frame counter are globals
// without a lock, as are the work lists of Lay, so calls must not overlap. EndFrame has to run
// once a frame, since it resets the cursor and ages the entries.
constexpr float kItalicLean = 0.2f;   // horizontal shift per pixel of height

// One run of a single style, a line break or one sprite glyph. Text runs are byte offsets into
// Entry::source, so a new source needs its spans read again.
struct Span {
    uint32_t begin = 0, end = 0;  // the source's bytes
    bool lineBreak = false;
    bool hasColor = false;
    Color color;
    bool bold = false, italic = false;
    float size = 0;               // font size in canvas units; 0: the text's own
    // Index into the atlas's glyphs; negative for text and line breaks.
    int sprite = -1;
    bool tint = false;
};

// Holds the results of both stages next to the inputs they were made from; Layout compares these
// with the text to decide which stage to run again.
struct Entry {
    ObjectId owner;
    uint64_t lastUsed = 0;
    // What the spans were read from.
    std::string source, spriteAsset;
    bool rich = false, parsed = false;
    std::vector<Span> spans;
    // Spans index into this atlas and quads hold bare pointers to its sprites' textures, so it is
    // kept as long as they are.
    std::shared_ptr<SpriteGlyphAtlas> sprites;
    // What the quads were laid out for.
    std::string fontPath;
    int fontSize = 0, alignment = 0;
    Vec2 size{-1, -1};
    float scale = 0;
    bool laidOut = false;
    // Held because the quads carry bare pointers to the textures of its atlases.
    std::shared_ptr<Font> font;
    std::vector<Quad> quads;
};

// Entries are held by pointer so that a reference from Find stays good when the vector grows.
std::vector<std::unique_ptr<Entry>> g_entries;
// The entry expected next; Find moves it just past each hit.
size_t g_cursor = 0;
uint64_t g_frame = 1;
// A text not drawn for this many frames (a tab long hidden) lets its layout go.
constexpr uint64_t kKeepFrames = 600;

// ---- reading

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The whole view must be a finite number, so "12px" and "inf" are refused. strtof needs a
// terminated string, hence the copy; the limit of 30 characters leaves room for the terminator.
bool ToNumber(std::string_view s, float& out) {
    if (s.empty() || s.size() > 30) return false;
    char buf[32];
    s.copy(buf, s.size());
    buf[s.size()] = '\0';
    char* end = nullptr;
    out = std::strtof(buf, &end);
    return end == buf + s.size() && std::isfinite(out);
}

// Scans the text once, keeping the open styles, and writes a span each time the style is about to
// change.
struct Reader {
    std::string_view text;
    const SpriteGlyphAtlas* sprites = nullptr;
    std::string_view spriteAsset;
    float baseSize = 14;
    std::vector<Span>* out = nullptr;
    std::string problem;  // the first tag that stays text, said once
    // Stacks, so that a closing tag returns to the enclosing colour or size. Bold and italic need
    // only a depth.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    size_t pieceStart = 0;

    Span Style() const {
        Span s;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.size = sizes.empty() ? 0 : sizes.back();
        return s;
    }
    // Writes the text since the last tag in the current style, so it must be called before a tag
    // changes that style. Read moves pieceStart on afterwards.
    void Piece(size_t end) {
        // Tags that directly follow each other leave nothing between them, and no empty span is
        // written.
        if (end <= pieceStart) return;
        Span s = Style();
        s.begin = uint32_t(pieceStart);
        s.end = uint32_t(end);
        out->push_back(s);
    }
    void Problem(std::string why) {
        if (problem.empty()) problem = std::move(why);
    }

    // Reads a sprite tag's glyph: "sprite=2", "sprite index=2", "sprite name=\"x\"", with "tint=1".
    bool SpriteOf(std::string_view tag, int& index, bool& tint) {
        index = -1;
        tint = false;
        // The caller has checked that the tag begins with "sprite", so six characters are there to
        // skip.
        std::string_view rest = tag.substr(6);  // after "sprite"
        bool any = false;
        while (!rest.empty()) {
            const size_t start = rest.find_first_not_of(' ');
            if (start == std::string_view::npos) break;
            rest = rest.substr(start);
            std::string_view key, value;
            // "sprite=2" leaves "=2" here, which reads as index=2.
            if (rest[0] == '=') {
                key = "index";
                rest = rest.substr(1);
            } else {
                // The key is all that stands before the equals sign, so "index =2" has a trailing
                // space in its key and is refused.
                const size_t eq = rest.find('=');
                if (eq == std::string_view::npos) return false;
                key = rest.substr(0, eq);
                rest = rest.substr(eq + 1);
            }
            if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
                // The value ends at the same kind of quote that opened it, so a quoted name may
                // hold spaces or the other quote.
                const size_t q = rest.find(rest[0], 1);
                if (q == std::string_view::npos) return false;
                value = rest.substr(1, q - 1);
                rest = rest.substr(q + 1);
            } else {
                const size_t sp = rest.find(' ');
                value = rest.substr(0, sp);
                rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp);
            }
            float n = 0;
            if (key == "index") {
                // Only whole numbers count: "2" and "2.0" pass, "1.5" does not.
                if (!ToNumber(value, n) || n != std::floor(n)) return false;
                index = int(n);
                any = true;
            } else if (key == "name") {
                index = sprites ? sprites->Find(value) : -1;
                if (index < 0) index = -2;  // named, not found
                any = true;
            } else if (key == "tint") {
                tint = value == "1" || value == "true";
            } else {
                return false;
            }
        }
        // A tag with no index or name, such as one with tint alone, is not a sprite glyph.
        return any;
    }

    // Applies a tag; false when it is not one (it then stays text).
    bool Tag(std::string_view tag, size_t at) {
        // Each accepted tag calls Piece before it touches the style. A refused tag returns before
        // that and changes nothing, so its characters stay in the running piece.
        Color c;
        float n = 0;
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            Piece(at);
            int& depth = tag.back() == 'b' ? bold : italic;
            // A closing tag with nothing open stops at zero; otherwise a stray "</b>" would cancel
            // the next "<b>".
            depth = tag[0] == '/' ? std::max(depth - 1, 0) : depth + 1;
            return true;
        }
        if (tag == "br") {
            Piece(at);
            Span s = Style();
            s.lineBreak = true;
            out->push_back(s);
            return true;
        }
        if (StartsWith(tag, "color=")) {
            if (!ParseColor(std::string(tag.substr(6)), c)) {
                Problem(Str("<", tag, "> has a colour that cannot be read"));
                return false;
            }
            Piece(at);
            colors.push_back(c);
            return true;
        }
        // Accepted even when nothing is open, so a stray closing tag disappears from the text
        // without effect.
        if (tag == "/color" || tag == "/size") {
            Piece(at);
            if (tag == "/color" && !colors.empty()) colors.pop_back();
            if (tag == "/size" && !sizes.empty()) sizes.pop_back();
            return true;
        }
        if (StartsWith(tag, "size=")) {
            std::string_view v = tag.substr(5);
            // Relative sizes build on the enclosing size: in a text of 20, "150%" gives 30, and
            // "-5" inside that gives 25.
            const float current = sizes.empty() ? baseSize : sizes.back();
            float size = -1;
            // Percent is tested before the sign, so "+50%" means half the current size and not an
            // increase.
            if (!v.empty() && v.back() == '%' && ToNumber(v.substr(0, v.size() - 1), n)) size = current * n / 100;
            else if (!v.empty() && (v[0] == '+' || v[0] == '-') && ToNumber(v, n)) size = current + n;
            else if (ToNumber(v, n)) size = n;
            // Also catches a relative size that falls to zero or below, such as "-20" in a text of
            // 20.
            if (!(size > 0)) {
                Problem(Str("<", tag, "> has a size that cannot be read"));
                return false;
            }
            Piece(at);
            sizes.push_back(size);
            return true;
        }
        if (tag == "sprite" || StartsWith(tag, "sprite=") || StartsWith(tag, "sprite ")) {
            int index = -1;
            bool tint = false;
            if (!SpriteOf(tag, index, tint)) {
                Problem(Str("<", tag, "> cannot be read as a sprite glyph"));
                return false;
            }
            const int count = sprites ? int(sprites->glyphs.size()) : 0;
            // Checked here so that Lay can index the atlas without a test of its own.
            if (index < 0 || index >= count) {
                if (!sprites) Problem(Str("<", tag, "> names a sprite glyph, but the text has no sprite glyphs"));
                else Problem(Str("<", tag, "> names no glyph of \"", spriteAsset, "\" (it has ", count, ")"));
                return false;
            }
            Piece(at);
            Span s = Style();
            // The end stays 0; Lay handles a sprite before it looks at any bytes.
            s.begin = uint32_t(at);
            s.sprite = index;
            s.tint = tint;
            out->push_back(s);
            return true;
        }
        Problem(Str("<", tag, "> is not a rich-text tag"));
        return false;
    }

    // Text gathers until a tag is accepted; pieceStart then jumps past that tag, which keeps its
    // characters out of the spans.
    void Read() {
        out->clear();
        size_t i = 0;
        while (i < text.size()) {
            // Only a letter or slash after '<' can open a tag, so "a < b" and "<3" stay text
            // without a warning.
            if (text[i] == '<' && i + 1 < text.size() && (std::isalpha(uint8_t(text[i + 1])) || text[i + 1] == '/')) {
                const size_t close = text.find('>', i);
                const size_t nested = text.find('<', i + 1);
                // A second '<' before the '>' makes the first one plain text: in "<a <b>x" the
                // "<b>" still works.
                if (close != std::string_view::npos && (nested == std::string_view::npos || nested > close)) {
                    if (Tag(text.substr(i + 1, close - i - 1), i)) {
                        i = close + 1;
                        pieceStart = i;
                        continue;
                    }
                }
            }
            ++i;
        }
        // Writes what follows the last tag, or the whole text when it has none.
        Piece(text.size());
    }
};

// ---- layout

struct Item {
    // Points into the font, so atlases already asked for must stay in place while Lay asks for
    // other sizes.
    const Font::Atlas* atlas;
    const Font::Glyph* glyph;  // null for a sprite
    uint32_t span;
    float x, width;            // pen position and advance, pixels
    bool space;
};
// A half-open range of g_items, with its pixel width and the metrics of the atlases used on it.
struct Line {
    size_t begin = 0, end = 0;
    float width = 0, ascent = 0, descent = 0, height = 0;
};
// Work lists of Lay, emptied at each call; keeping them global saves allocating anew for each
// text.
std::vector<Item> g_items;
std::vector<Line> g_lines;

// Works in three passes: items are placed on lines, lines are measured, then quads are written.
// Layout calls it only with a font, a positive scale and at least one span.
void Lay(Entry& e, const ui::Text& text, float scale) {
    e.quads.clear();
    Font& font = *e.font;
    auto atlasFor = [&](float size) -> const Font::Atlas& {
        // Size 14 at scale 1.5 asks for a 21 pixel atlas. The clamp means text beyond 256 pixels
        // is laid out at 256.
        return font.AtlasFor(std::clamp(int(std::lround(size * scale)), 4, 256));
    };
    const Font::Atlas& base = atlasFor(float(text.fontSize));
    auto& items = g_items;
    auto& lines = g_lines;
    items.clear();
    lines.clear();
    lines.push_back({});
    const float maxWidth = e.size.x * scale;
    // A lastBreakPen of -1 means the line has no space to wrap at yet.
    float pen = 0, lastBreakPen = -1;
    size_t lastBreak = 0;
    auto newLine = [&] {
        lines.back().end = items.size();
        lines.back().width = pen;
        lines.push_back({items.size(), items.size()});
        pen = 0, lastBreakPen = -1;
    };
    for (uint32_t si = 0; si < e.spans.size(); ++si) {
        const Span& span = e.spans[si];
        if (span.lineBreak) {
            newLine();
            continue;
        }
        const Font::Atlas& atlas = atlasFor(span.size > 0 ? span.size : float(text.fontSize));
        // At least one pixel, else a 24th of the height: 48 pixels give 2. It widens the advance
        // to make room for the second copy.
        const float boldGap = span.bold ? std::max(1.0f, float(atlas.pixelHeight) / 24) : 0;
        auto place = [&](const Font::Glyph* g, float advance, bool space) {
            // Wrap at the last space when the line grows past the rectangle: what follows the space
            // starts the next line.
            if (!space && maxWidth > 0 && pen + advance > maxWidth && lastBreakPen > 0) {
                // With 10 pixel glyphs, "ab cd" and a width of 45, the d would reach 50. The c at
                // 30 moves to 0, the line closes with width 20, and the d lands at 10. With
                // nothing after the space, the pen itself goes back to 0.
                const float shift = items.size() > lastBreak + 1 ? items[lastBreak + 1].x : pen;
                for (size_t k = lastBreak + 1; k < items.size(); ++k) items[k].x -= shift;
                // The space is removed, so the items after it slide down one place and the new
                // line begins at lastBreak.
                items.erase(items.begin() + long(lastBreak));
                lines.back().end = lastBreak;
                lines.back().width = lastBreakPen;
                lines.push_back({lastBreak, lastBreak});
                pen -= shift;
                // The old space is gone, so a word longer than the rectangle runs over the edge
                // instead of being split.
                lastBreakPen = -1;
            }
            if (space) {
                // The pen before the space is stored, so a wrapped line's width leaves that space
                // out. In a run of spaces the last one is the break.
                lastBreakPen = pen;
                lastBreak = items.size();
            }
            items.push_back({&atlas, g, si, pen, advance, space});
            pen += advance;
        };
        if (span.sprite >= 0) {
            const Sprite& s = *e.sprites->glyphs[size_t(span.sprite)].sprite;
            const float h = atlas.ascent - atlas.descent;
            // Keeps the sprite's proportions: a 32 x 16 rectangle at height 20 is 40 wide. A
            // rectangle without height becomes a square.
            const float w = s.rect.w > 0 ? h * s.rect.z / s.rect.w : h;
            place(nullptr, w + boldGap, false);
            continue;
        }
        for (size_t i = span.begin; i < span.end;) {
            const uint32_t cp = NextCodepoint(e.source, i);
            // NextCodepoint has moved i on; a character whose bytes run past the span is dropped
            // rather than drawn with bytes of a tag.
            if (i > span.end) break;
            if (cp == '\n') {
                newLine();
                continue;
            }
            const Font::Glyph* g = atlas.Find(cp);
            // A missing character shows as U+FFFD, the replacement character; if the font lacks
            // that too, it is skipped and takes no width.
            if (!g) g = atlas.Find(0xFFFD);
            if (!g) continue;
            // Only the plain space is a place to wrap.
            place(g, g->advance + boldGap, cp == ' ');
        }
    }
    lines.back().end = items.size();
    lines.back().width = pen;
    // Line metrics from the atlases used on each line.
    float blockH = 0;
    for (Line& l : lines) {
        // A line without items keeps the metrics of the text's own size, so blank lines still take
        // up height.
        l.ascent = base.ascent, l.descent = base.descent, l.height = base.lineHeight();
        bool first = true;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Font::Atlas& a = *items[k].atlas;
            // The first item replaces the default metrics, so a line set wholly in a smaller size
            // is lower too. Later items can only enlarge it; descent grows downwards, hence the
            // min.
            if (first) l.ascent = a.ascent, l.descent = a.descent, l.height = a.lineHeight();
            else l.ascent = std::max(l.ascent, a.ascent), l.descent = std::min(l.descent, a.descent), l.height = std::max(l.height, a.lineHeight());
            first = false;
        }
        blockH += l.height;
    }
    blockH -= base.lineGap;
    const int a = std::clamp(int(text.alignment), 0, 8);
    // Alignment 5 gives row 1 and column 2, the middle right.
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    const float w = e.size.x * scale, h = e.size.y * scale;
    float baseline;
    // Heights count up from the lower edge. With h 100, ascent 16 and a block of 40, the first
    // baseline is at 84 for upper, 54 for middle and 24 for lower.
    if (row == 0) baseline = h - lines[0].ascent;
    else if (row == 1) baseline = h * 0.5f + blockH * 0.5f - lines[0].ascent;
    else baseline = blockH - lines[0].ascent;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        if (li > 0) baseline -= line.height;
        float x0 = 0;
        // A line wider than the rectangle gets a negative start and sticks out equally on both
        // sides.
        if (col == 1) x0 = w * 0.5f - line.width * 0.5f;
        if (col == 2) x0 = w - line.width;
        // Only the drawn position is rounded to whole pixels; the running baseline keeps its
        // fraction, so rounding does not add up over the lines.
        const float y = std::round(baseline);
        x0 = std::round(x0);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            const Span& span = e.spans[it.span];
            Quad q;
            q.coloured = span.hasColor;
            q.color = span.color;
            Vec2 lo, hi;
            if (!it.glyph) {
                const Sprite& s = *e.sprites->glyphs[size_t(span.sprite)].sprite;
                // Nothing is drawn without a texture, but the advance was already counted, so a
                // gap remains.
                if (!s.texture) continue;
                const float sh = it.atlas->ascent - it.atlas->descent;
                lo = Vec2(x0 + it.x, y + it.atlas->descent);
                // Takes off the bold gap that was added to the advance, so that the picture is not
                // stretched by it.
                hi = lo + Vec2(it.width - (span.bold ? std::max(1.0f, float(it.atlas->pixelHeight) / 24) : 0), sh);
                const float tw = float(s.texture->width()), th = float(s.texture->height());
                q.texture = s.texture.get();
                // Pixels become fractions of the texture: x 32 and width 32 in a 64 pixel wide
                // image give u from 0.5 to 1.
                q.uv = Vec4(s.rect.x / tw, s.rect.y / th, (s.rect.x + s.rect.z) / tw, (s.rect.y + s.rect.w) / th);
                q.picture = !span.tint;
                // Replaces the value set above: an untinted picture ignores colour tags and keeps
                // its own colours.
                q.coloured = span.tint && span.hasColor;
            } else {
                // Glyphs without a picture, such as a space, need no quad.
                if (it.glyph->size.x <= 0 || it.glyph->size.y <= 0) continue;
                lo = Vec2(x0 + it.x + it.glyph->offset.x, y + it.glyph->offset.y);
                hi = lo + it.glyph->size;
                q.texture = it.atlas->texture.get();
                q.uv = it.glyph->uv;
            }
            q.corners[0] = lo, q.corners[1] = {hi.x, lo.y}, q.corners[2] = hi, q.corners[3] = {lo.x, hi.y};
            // The lean is measured from the baseline: a corner 10 pixels above it moves 2 right,
            // one below it moves left.
            if (span.italic)
                for (Vec2& c : q.corners) c.x += (c.y - y) * kItalicLean;
            e.quads.push_back(q);
            // Sprites are left out; a bold run only adds space after them.
            if (span.bold && it.glyph) {
                const float gap = std::max(1.0f, float(it.atlas->pixelHeight) / 24);
                for (Vec2& c : q.corners) c.x += gap;
                e.quads.push_back(q);
            }
        }
    }
}

Entry& Find(const ui::Text& text) {
    const ObjectId id = text.id();
    // When texts come in the same order as last frame, this hits each time and no search is
    // needed.
    if (g_cursor < g_entries.size() && g_entries[g_cursor]->owner == id) return *g_entries[g_cursor++];
    for (size_t i = 0; i < g_entries.size(); ++i)
        if (g_entries[i]->owner == id) {
            // After a search the cursor continues from the entry found, so the texts that follow
            // can hit directly again.
            g_cursor = i + 1;
            return *g_entries[i];
        }
    g_entries.push_back(std::make_unique<Entry>());
    g_entries.back()->owner = id;
    g_cursor = g_entries.size();
    return *g_entries.back();
}

}  // namespace

const std::vector<Quad>& Layout(const ui::Text& text, Vec2 size, float scale) {
    Entry& e = Find(text);
    e.lastUsed = g_frame;
    // The parsed flag is needed for a new entry, whose empty source would otherwise match an empty
    // text.
    if (!e.parsed || e.source != text.text || e.rich != text.richText || e.spriteAsset != text.spriteAsset) {
        e.source = text.text;
        e.rich = text.richText;
        e.spriteAsset = text.spriteAsset;
        e.sprites = text.spriteAsset.empty() ? nullptr : LoadAsset<SpriteGlyphAtlas>(text.spriteAsset);
        e.spans.clear();
        if (e.rich) {
            Reader r;
            r.text = e.source;
            r.sprites = e.sprites.get();
            r.spriteAsset = e.spriteAsset;
            r.baseSize = float(text.fontSize);
            r.out = &e.spans;
            r.Read();
            if (!r.problem.empty())
                LogWarning(Str("Text \"", text.gameObject().path(), "\": ", r.problem, "; it is drawn as text"));
        } else if (!e.source.empty()) {
            // Without rich text the whole source is one unstyled span. An empty source gets none,
            // and so no quads.
            Span s;
            s.end = uint32_t(e.source.size());
            e.spans.push_back(s);
        }
        e.parsed = true;
        // The quads were made from the old spans and may point to textures of the old atlas, so
        // they must be made again.
        e.laidOut = false;
    }
    if (!e.laidOut || e.fontPath != text.font || e.fontSize != text.fontSize || e.alignment != int(text.alignment) ||
        e.size != size || e.scale != scale) {
        e.fontPath = text.font;
        e.fontSize = text.fontSize;
        e.alignment = int(text.alignment);
        e.size = size;
        e.scale = scale;
        e.laidOut = true;
        // A font that fails to load leaves no quads, and it is not asked for again until one of
        // the inputs changes.
        e.font = text.font.empty() ? Font::Default() : LoadAsset<Font>(text.font);
        e.quads.clear();
        if (e.font && scale > 0 && !e.spans.empty()) Lay(e, text, scale);
    }
    return e.quads;
}

void EndFrame() {
    // An entry last used in frame 1 survives the end of frame 601 and goes at the end of frame
    // 602.
    std::erase_if(g_entries, [](const std::unique_ptr<Entry>& e) {
        return !handles::Resolve(e->owner) || g_frame - e->lastUsed > kKeepFrames;
    });
    ++g_frame;
    // The next frame starts again at the first entry, in drawing order.
    g_cursor = 0;
}

}  // namespace engine::text_layout
