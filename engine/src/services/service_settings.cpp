// Names and parsing of the stand-in's settings.
#include "engine/services/service_settings.h"

#include <charconv>
#include <cmath>

namespace engine::services {
namespace {

// Converts between the text of the settings and their enum or latency values. Each table pairs
// enum values with words and serves both naming and parsing, so the two directions cannot drift
// apart. Matching is exact and case-sensitive, and the parsers return nullopt for text they do not
// accept.
constexpr std::pair<ServiceOperation, const char*> kOperations[] = {
    {ServiceOperation::SignIn, "signin"}, {ServiceOperation::LoadAchievements, "achievements"},
    {ServiceOperation::ReportProgress, "report"}, {ServiceOperation::Open, "open"},
    {ServiceOperation::Read, "read"}, {ServiceOperation::Commit, "commit"},
};
constexpr std::pair<FaultKind, const char*> kFaults[] = {
    {FaultKind::None, "none"}, {FaultKind::Refuse, "refuse"}, {FaultKind::Fail, "fail"},
    {FaultKind::Timeout, "timeout"}, {FaultKind::Never, "never"},
};

}  // namespace

const char* OperationName(ServiceOperation op) {
    for (auto& [o, name] : kOperations)
        if (o == op) return name;
    return "?";
}

const char* FaultName(FaultKind kind) {
    for (auto& [k, name] : kFaults)
        if (k == kind) return name;
    return "?";
}

std::optional<ServiceOperation> ParseOperation(std::string_view text) {
    for (auto& [o, name] : kOperations)
        if (text == name) return o;
    return std::nullopt;
}

// The last letter picks the unit: "0.5s" gives Seconds(0.5), while "3f" and plain "3" both give
// Frames(3).
std::optional<Latency> ParseLatency(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.back() == 's') {
        text.remove_suffix(1);
        double s = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
        // from_chars stops at the first character it cannot use, so end must reach the end of the
        // text; "1.5xs" is refused. It also accepts "inf" and "nan", which isfinite turns away.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(s) || s < 0)
            return std::nullopt;
        return Latency::Seconds(s);
    }
    if (text.back() == 'f') text.remove_suffix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Refuses a bare "f", a fraction such as "2.5f" and a number too large for int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n < 0) return std::nullopt;
    return Latency::Frames(n);
}

// Splits at the first '=': "read=timeout" gives Read and Timeout.
std::optional<std::pair<ServiceOperation, FaultKind>> ParseFault(std::string_view text) {
    auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto op = ParseOperation(text.substr(0, eq));
    if (!op) return std::nullopt;
    std::string_view kind = text.substr(eq + 1);
    for (auto& [k, name] : kFaults)
        if (kind == name) return std::pair{*op, k};
    return std::nullopt;
}

}  // namespace engine::services
