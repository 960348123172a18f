// The glyph texture "ascii-lut-gradient" of the text look: a row of square glyph cells, emptiest first.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace game {

inline constexpr const char* kAsciiLutName = "ascii-lut-gradient";
inline constexpr int kAsciiLutCell = 8;  // pixels a side

// The texture, made once from DejaVu Sans Mono (or read from assets/resources/ascii-lut-gradient.png
// when that file exists); point filtering. Never null: without the font it is a plain ramp of blocks.
std::shared_ptr<engine::Texture2D> LoadAsciiLutGradient();
// Builds it anew (the glyphs sorted by how much of their cell they cover).
std::shared_ptr<engine::Texture2D> MakeAsciiLutGradient();

}  // namespace game
