// Rich text as interface texts show it: colour tags read, not shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;
};

// A piece of a text drawn in one colour: the characters [begin, end) of the source, or a line break.
// Pieces of the same run number came from one run of ParseRichText.
struct TextSpan {
    uint32_t begin = 0, end = 0;
    bool lineBreak = false;
    bool hasColor = false;
    Color color;
    uint32_t run = 0;
};

// Splits text at <color=...> and </color>, reads <br> as a line break and drops <b>, <i>, <size=...>
// and <sprite=...> (bold, italic and sizes draw plain; inline sprites are not drawn). Anything else
// that looks like a tag stays text, as does a colour that cannot be read.
std::vector<TextRun> ParseRichText(const std::string& text);
// The same reading as pieces of the source, into out; out and the colour stack are reused, so once they
// have grown nothing is allocated.
void ParseRichTextSpans(std::string_view text, std::vector<TextSpan>& out, std::vector<Color>& colorStack);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", "grey", ...), quoted or not.
bool ParseColor(std::string_view value, Color& out);

}  // namespace engine
