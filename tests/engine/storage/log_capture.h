// Collects log lines while alive, for checking what a test's code reported.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace storage_test {

struct LogCapture {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    int id;
    LogCapture() : id(engine::logging::AddSink([this](engine::LogLevel l, std::string_view m) { lines.emplace_back(l, m); })) {}
    ~LogCapture() { engine::logging::RemoveSink(id); }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (auto& [l, m] : lines) n += l == level;
        return n;
    }
};

}  // namespace storage_test
