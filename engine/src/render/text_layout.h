// Internal: interface texts laid out as quads (glyphs of the font's atlases and inline sprite glyphs),
// with the rich-text styles, kept from frame to frame until the text or its rectangle changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

namespace ui {
class Text;
}

namespace text_layout {

struct Quad {
    Texture* texture = nullptr;
    Vec2 corners[4];          // pixels from the rectangle's lower left: lower left, lower right, upper right, upper left
    Vec4 uv{0, 0, 1, 1};      // u0, v0, u1, v1
    Color color;              // the run's colour when coloured
    bool coloured = false;    // from a colour tag (its alpha is still multiplied by the text's)
    bool picture = false;     // an untinted sprite glyph: white with the text's alpha
};

// The quads of a text in a rectangle of size canvas units drawn at scale pixels per unit. The result
// stays valid until the next call.
const std::vector<Quad>& Layout(const ui::Text& text, Vec2 size, float scale);
// Once a frame: forgets the layouts of texts that are gone or long undrawn.
void EndFrame();

}  // namespace text_layout
}  // namespace engine
