// Settings of the local game-service stand-in: where it keeps its storage, how late it answers, and which
// requests it makes fail. The executable fills them from its flags; tests set them directly.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

// The requests a game-service client makes; the text names are the ones the flags use.
enum class ServiceOperation {
    SignIn,            // "signin"
    LoadAchievements,  // "achievements"
    ReportProgress,    // "report"
    Open,              // "open"
    Read,              // "read"
    Commit,            // "commit"
};

// What an injected fault does to a request.
enum class FaultKind {
    None,     // "none": answered normally
    Refuse,   // "refuse": sign-in cancelled by the player; other requests refused as not authenticated
    Fail,     // "fail": an internal error of the service
    Timeout,  // "timeout": a time-out (a network error for sign-in)
    Never,    // "never": no answer ever arrives
};

// How long the stand-in takes to answer: a number of frames, or real seconds. An answer always arrives
// in a later frame than its request, whatever the setting.
struct Latency {
    int frames = 2;
    double seconds = 0;  // used instead of frames when above 0

    static Latency Frames(int n) { return {n, 0}; }
    static Latency Seconds(double s) { return {0, s}; }
};

struct StandInSettings {
    // The directory that plays the service's storage; empty means the folder "service" in the data directory.
    std::string directory;
    Latency latency;
    std::map<ServiceOperation, FaultKind> faults;
};

const char* OperationName(ServiceOperation op);
const char* FaultName(FaultKind kind);
std::optional<ServiceOperation> ParseOperation(std::string_view text);

// "N" or "Nf" is N frames (a whole number, 0 or more), "Ns" is N real seconds (0 or more).
std::optional<Latency> ParseLatency(std::string_view text);
// "op=kind", for example "signin=refuse" or "commit=never". Nothing for an unknown name.
std::optional<std::pair<ServiceOperation, FaultKind>> ParseFault(std::string_view text);

// The help text of the flags' values, for usage messages.
inline constexpr const char* kFaultUsage =
    "op=kind, op: signin achievements report open read commit; kind: none refuse fail timeout never";
inline constexpr const char* kLatencyUsage = "N frames, or Ns real seconds";

}  // namespace engine::services
