// Rich-text tags of interface texts.
#include "engine/render/rich_text.h"

#include <cstdlib>

namespace engine {

bool ParseColor(const std::string& v, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"lime", {0, 1, 0, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}}, {"darkblue", {0, 0, 0.63f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
        {"navy", {0, 0, 0.5f, 1}},   {"olive", {0.5f, 0.5f, 0, 1}}, {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}}};
    std::string s = v;
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    for (auto& [n, c] : names)
        if (s == n) {
            out = c;
            return true;
        }
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < s.size() - 1; i += 2) {
        const std::string hex = s.substr(1 + i, 2);
        char* end = nullptr;
        long n = std::strtol(hex.c_str(), &end, 16);
        if (!end || *end) return false;
        ch[i / 2] = float(n) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<TextRun> ParseRichText(const std::string& text) {
    std::vector<TextRun> runs(1);
    std::vector<Color> colors;
    auto startRun = [&] {
        TextRun r;
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        runs.push_back(r);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                auto starts = [&](const char* p) { return tag.rfind(p, 0) == 0; };
                bool known = true;
                Color c;
                if (starts("color=") && ParseColor(tag.substr(6), c)) {
                    colors.push_back(c);
                    startRun();
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                    startRun();
                } else if (tag == "br") {
                    runs.back().text += '\n';
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || starts("size=") ||
                           starts("sprite=") || starts("sprite ")) {
                    // Bold, italic and sizes draw as plain text; inline sprites are not drawn.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        runs.back().text += text[i++];
    }
    std::erase_if(runs, [](const TextRun& r) { return r.text.empty(); });
    return runs;
}

}  // namespace engine
