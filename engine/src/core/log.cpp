// Log fan-out to console, file and registered sinks.
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace engine {
namespace {

// Sends each accepted line to the console, then to the open log file, then to the sinks in the
// order they were added. The settings, the file and the sinks live in one shared state that LogAt
// reads on every call.
struct LogState {
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    LogLevel minLevel = LogLevel::Info;
    bool console = true;
    std::ofstream file;
    std::string filePath;
};

// A log file that stops taking lines (a full disk, a removed drive) is said once on the console, then
// closed: the console and the sinks still get every line.
void WriteToFile(LogState& s, LogLevel level, std::string_view message) {
    s.file << '[' << logging::LevelName(level) << "] " << message << '\n';
    // Flushing each line makes a failed write show in the check below at once, instead of when the
    // buffer later fills.
    s.file.flush();
    if (s.file.good()) return;
    // Saved before close, which may overwrite errno. It can be zero, hence the fallback text.
    const int err = errno;
    s.file.close();
    // Written directly to stderr, so it appears even when console output is switched off.
    std::fprintf(stderr, "[error] Cannot write the log file %s (%s); the log goes on without it\n", s.filePath.c_str(),
                 err ? std::strerror(err) : "write failed");
    std::fflush(stderr);
}

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void LogAt(LogLevel level, std::string_view message) {
    LogState& s = State();
    // A message logged at None would pass a minimum of None, so it is dropped separately.
    if (level < s.minLevel || level == LogLevel::None) return;
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        if (level == LogLevel::Info)
            std::fprintf(out, "%.*s\n", int(message.size()), message.data());
        else
            std::fprintf(out, "[%s] %.*s\n", logging::LevelName(level), int(message.size()), message.data());
        // Keeps lines in order when stdout and stderr go to the same place.
        std::fflush(out);
    }
    if (s.file.is_open()) WriteToFile(s, level, message);
    // Sinks may add or remove sinks while running; iterate a copy.
    if (!s.sinks.empty()) {
        // A sink removed during this loop still gets the current line; one added gets its first
        // line with the next message.
        auto sinks = s.sinks;
        for (auto& [id, sink] : sinks) sink(level, message);
    }
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }

namespace logging {

int AddSink(LogSink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer
    // sink.
    return s.nextId++;
}

void RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](auto& p) { return p.first == id; });
}

void SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel MinLevel() { return State().minLevel; }
void SetConsole(bool enabled) { State().console = enabled; }

bool OpenFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    // Clears error bits left by an earlier failed write or open, so that WriteToFile's check
    // speaks for the new file.
    s.file.clear();
    s.filePath = path;
    // An existing file is emptied. If opening fails, logging carries on without a file.
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void CloseFile() { State().file.close(); }

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: return "none";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

bool ParseLevel(std::string_view text, LogLevel& out) {
    // Matches against LevelName, so both directions share one spelling. The match is exact,
    // including case, and out stays untouched when nothing fits.
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
        if (text == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

}  // namespace logging
}  // namespace engine
