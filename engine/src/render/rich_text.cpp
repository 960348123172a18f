// Rich-text tags of interface texts.
#include "engine/render/rich_text.h"

namespace engine {
namespace {

// Splits tagged text into coloured pieces. ParseRichTextSpans scans once and records offsets into
// the original text, with the colors vector serving as a stack of open color tags; ParseRichText
// then joins spans with equal run numbers into strings of their own. ParseColor reads the tag's
// value, and a tag that is not recognised stays in the output as ordinary text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// Writes out only on success. Names must match in lower case, while hex digits may be in either
// case.
bool ParseColor(std::string_view s, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"lime", {0, 1, 0, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}}, {"darkblue", {0, 0, 0.63f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
        {"navy", {0, 0, 0.5f, 1}},   {"olive", {0.5f, 0.5f, 0, 1}}, {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}}};
    // The length test keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    for (auto& [n, c] : names)
        if (s == n) {
            out = c;
            return true;
        }
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 1 and stays so for the six-digit form.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 1; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#FF8000", i is 1, 3 and 5, filling channels 0, 1 and 2 with 255/255 = 1, 128/255 =
        // about 0.5, and 0.
        ch[(i - 1) / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void ParseRichTextSpans(std::string_view text, std::vector<TextSpan>& out, std::vector<Color>& colors) {
    out.clear();
    colors.clear();
    uint32_t run = 0;
    size_t pieceStart = 0;
    // Closes the text since pieceStart with the colour on top of the stack, so it has to run
    // before a tag pushes or pops. Empty pieces are dropped unless they are line breaks.
    auto piece = [&](size_t end, bool lineBreak) {
        TextSpan s;
        s.begin = uint32_t(pieceStart);
        s.end = uint32_t(end);
        s.lineBreak = lineBreak;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        s.run = run;
        if (lineBreak || end > pieceStart) out.push_back(s);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                // In "a<color=red>b</color>" this closes span 0 to 1 as run 0; the closing tag
                // then ends span 12 to 13 as run 1 in red.
                if (StartsWith(tag, "color=") && ParseColor(tag.substr(6), c)) {
                    piece(i, false);
                    colors.push_back(c);
                    ++run;
                } else if (tag == "/color") {
                    piece(i, false);
                    // A closing tag without an opening one leaves the stack empty but still begins
                    // a new run.
                    if (!colors.empty()) colors.pop_back();
                    ++run;
                } else if (tag == "br") {
                    piece(i, false);
                    // The break span repeats the offsets of the text before it, so readers test
                    // lineBreak before using the range.
                    piece(i, true);
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || StartsWith(tag, "size=") ||
                           StartsWith(tag, "sprite=") || StartsWith(tag, "sprite ")) {
                    // Bold, italic and sizes draw as plain text; inline sprites are not drawn.
                    piece(i, false);
                } else {
                    // Only the '<' is passed over, so a tag further in is still found: "<x<br>"
                    // gives the text "<x" and a break.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    pieceStart = i;
                    continue;
                }
            }
        }
        ++i;
    }
    piece(text.size(), false);
}

std::vector<TextRun> ParseRichText(const std::string& text) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    ParseRichTextSpans(text, spans, colors);
    std::vector<TextRun> runs;
    for (size_t i = 0; i < spans.size(); ++i) {
        const TextSpan& s = spans[i];
        // Run numbers can skip values where empty pieces were dropped, so only a change from the
        // previous span matters. The first span opens a run, so runs.back() exists below.
        if (i == 0 || s.run != spans[i - 1].run) runs.push_back({{}, s.hasColor, s.hasColor ? s.color : Color{}});
        if (s.lineBreak) runs.back().text += '\n';
        else runs.back().text.append(text, s.begin, s.end - s.begin);
    }
    return runs;
}

}  // namespace engine
