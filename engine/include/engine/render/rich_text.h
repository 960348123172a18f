// Rich text as interface texts show it: colour tags read, not shown.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;
};

// Splits text at <color=...> and </color>, reads <br> as a line break and drops <b>, <i>, <size=...>
// and <sprite=...> (bold, italic and sizes draw plain; inline sprites are not drawn). Anything else
// that looks like a tag stays text, as does a colour that cannot be read.
std::vector<TextRun> ParseRichText(const std::string& text);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", "grey", ...), quoted or not.
bool ParseColor(const std::string& value, Color& out);

}  // namespace engine
