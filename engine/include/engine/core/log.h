// The engine's log: plain lines, warnings and errors, to the console, a log file and any extra sinks.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// A sink receives every line at or above the minimum level. Colour tags ("<color=red>") stay as written.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Joins the streamable arguments into one line: Log(Str("loaded ", n, " objects")).
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

namespace logging {
int AddSink(LogSink sink);
void RemoveSink(int id);
void SetMinLevel(LogLevel level);
LogLevel MinLevel();
void SetConsole(bool enabled);
// Opens (truncating) the log file; lines are flushed as they are written. Returns false if it cannot be
// opened. A file that later stops taking lines (a full disk) is reported once on the console and closed.
bool OpenFile(const std::string& path);
void CloseFile();
const char* LevelName(LogLevel level);
bool ParseLevel(std::string_view text, LogLevel& out);
}  // namespace logging

}  // namespace engine
