// Collects the log lines written while it lives (those at or above a level, all by default).
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test {

// Adds a sink to the engine's log when made and removes it when destroyed, and in between copies
// the lines that pass the level into a vector which tests search by text or level.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
        friend void PrintTo(const Line& l, std::ostream* os) { *os << int(l.level) << " \"" << l.text << '"'; }
    };
    explicit LogCapture(engine::LogLevel atLeast = engine::LogLevel::Info) {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // sink is removed; that is why copying is deleted.
        sink_ = engine::logging::AddSink([this, atLeast](engine::LogLevel l, std::string_view m) {
            if (l >= atLeast) lines.push_back({l, std::string(m)});
        });
    }
    ~LogCapture() { engine::logging::RemoveSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;
    // The whole text must match, not a part of it.
    int Count(const std::string& text) const {
        return int(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
    }
    // Counts this exact level, not the ones above it.
    int CountAt(engine::LogLevel level) const {
        return int(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
    }
    bool Has(const std::string& text, engine::LogLevel level) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text && l.level == level; });
    }
    // The texts in order, for comparing sequences.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l.text);
        return out;
    }
    void Clear() { lines.clear(); }

private:
    int sink_ = 0;
};

}  // namespace test
