// Route files: parsing with the step number and field named on every problem.
#include "game/autoplay/AutoplayRoute.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/assets.h"

namespace game {

using Json = nlohmann::json;

namespace {

// Indexed by the event's number in both directions, so the order here must match the enumerators
// of AutoplayEvent. The message for a bad "event" in Parse spells the same names out by hand.
constexpr const char* kEventNames[kAutoplayEventCount] = {"levelStart", "restart", "itemTaken", "itemLost", "death", "levelEnd"};

// One row of the step table: the kind a "do" name stands for, and the fields Parse lets such a
// step carry.
struct KindInfo {
    AutoplayStep::Kind kind;
    std::set<std::string> keys;  // besides "do"
};

// Built on the first call and shared afterwards. A new field has to be listed here and also read
// in Parse: unlisted it is refused, and listed but unread it would be silently ignored.
const std::map<std::string, KindInfo>& Kinds() {
    static const std::map<std::string, KindInfo> kinds{
        {"wait", {AutoplayStep::Kind::Wait, {"seconds"}}},
        {"waitFor", {AutoplayStep::Kind::WaitFor, {"event", "timeout"}}},
        {"look", {AutoplayStep::Kind::Look, {"yaw", "pitch"}}},
        {"walk", {AutoplayStep::Kind::Walk, {"to", "run", "within", "timeout"}}},
        {"jump", {AutoplayStep::Kind::Jump, {}}},
        {"seek", {AutoplayStep::Kind::Seek, {"tag", "radius", "until", "run", "timeout"}}},
    };
    return kinds;
}

// Rounds to one decimal for the descriptions: 2.34 becomes 23.4, then 23, and prints as 2.3, while
// 3.0 prints as 3.
std::string Num(float v) {
    std::ostringstream s;
    s << (std::round(v * 10) / 10);
    return s.str();
}

}  // namespace

const char* AutoplayEventName(AutoplayEvent e) { return kEventNames[int(e)]; }

// Names must match exactly, including case; an unknown one gives an empty result, which Parse
// reports as a problem of the step.
std::optional<AutoplayEvent> ParseAutoplayEvent(const std::string& name) {
    for (int i = 0; i < kAutoplayEventCount; ++i)
        if (name == kEventNames[i]) return AutoplayEvent(i);
    return std::nullopt;
}

std::string AutoplayStep::Describe() const {
    switch (kind) {
        case Kind::Wait: return "wait " + Num(seconds) + " s";
        case Kind::WaitFor: return std::string("wait for ") + AutoplayEventName(event);
        case Kind::Look: return "look" + (yaw ? " yaw " + Num(*yaw) : "") + (pitch ? " pitch " + Num(*pitch) : "");
        case Kind::Walk: return std::string(run ? "run" : "walk") + " to (" + Num(to.x) + ", " + Num(to.y) + ")";
        case Kind::Jump: return "jump";
        case Kind::Seek: return "seek " + tag + " until " + AutoplayEventName(event);
    }
    return "?";
}

// Stops at the first problem and returns no partial route; error may be null when the caller
// doesn't need the reason. Optional fields left out of the text keep the defaults of the route and
// step types.
std::optional<AutoplayRoute> AutoplayRoute::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AutoplayRoute> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The false turns exceptions off, so malformed text comes back as a discarded value and is
    // handled by the next check.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    AutoplayRoute route;
    for (auto& [key, value] : j.items())
        if (key != "level" && key != "gameMode" && key != "steps") return fail("unknown field \"" + key + "\"");
    if (j.contains("level")) {
        if (!j["level"].is_number_integer() || j["level"].get<int>() < 0) return fail("\"level\" must be a level number");
        route.level = j["level"].get<int>();
    }
    if (j.contains("gameMode")) {
        const Json& m = j["gameMode"];
        if (!m.is_number_integer() || m.get<int>() < 0 || m.get<int>() > 2) return fail("\"gameMode\" must be 0, 1 or 2");
        route.gameMode = m.get<int>();
    }
    if (!j.contains("steps") || !j["steps"].is_array()) return fail("\"steps\" must be a list");
    int n = 0;
    for (const Json& s : j["steps"]) {
        ++n;
        // Steps are numbered from 1 in messages, so the first entry of the list is "step 1".
        const std::string at = "step " + std::to_string(n);
        if (!s.is_object() || !s.contains("do") || !s["do"].is_string()) return fail(at + ": \"do\" must name what to do");
        auto kind = Kinds().find(s["do"].get<std::string>());
        if (kind == Kinds().end()) return fail(at + ": unknown step \"" + s["do"].get<std::string>() + "\"");
        // A misspelled or misplaced field is an error instead of silently leaving a default in
        // force: "radius" on a walk fails here.
        for (auto& [key, value] : s.items())
            if (key != "do" && !kind->second.keys.count(key)) return fail(at + ": unknown field \"" + key + "\"");
        AutoplayStep step;
        step.kind = kind->second.kind;
        // An absent field succeeds and leaves out as it was, so a required number needs its own
        // contains check, as "seconds" has. The finite check is made on the float, after
        // conversion.
        auto number = [&](const char* key, float& out, bool positive) -> bool {
            if (!s.contains(key)) return true;
            if (!s[key].is_number()) return false;
            out = s[key].get<float>();
            return std::isfinite(out) && (!positive || out > 0);
        };
        // Unlike number, this fails when the field is absent, since a waitFor or a seek has no end
        // without its event.
        auto event = [&](const char* key) -> bool {
            if (!s.contains(key)) return false;
            if (!s[key].is_string()) return false;
            auto e = ParseAutoplayEvent(s[key].get<std::string>());
            if (!e) return false;
            step.event = *e;
            return true;
        };
        switch (step.kind) {
            case AutoplayStep::Kind::Wait:
                if (!s.contains("seconds") || !number("seconds", step.seconds, true)) return fail(at + ": \"seconds\" must be a positive number");
                break;
            case AutoplayStep::Kind::WaitFor:
                if (!event("event")) return fail(at + ": \"event\" must be one of levelStart, restart, itemTaken, itemLost, death, levelEnd");
                break;
            case AutoplayStep::Kind::Look:
                for (const char* key : {"yaw", "pitch"}) {
                    float v = 0;
                    if (!number(key, v, false)) return fail(at + ": \"" + key + "\" must be a number of degrees");
                    // Set only when the field is present; otherwise the 0 in v would turn "not
                    // given" into a look towards 0 degrees.
                    if (s.contains(key)) (std::string(key) == "yaw" ? step.yaw : step.pitch) = v;
                }
                // These test whether a value was given, not whether it is nonzero, so a yaw of 0
                // alone is a valid look.
                if (!step.yaw && !step.pitch) return fail(at + ": a look needs a yaw or a pitch");
                // The limit itself is allowed: 80 and -80 pass, 80.5 fails.
                if (step.pitch && std::abs(*step.pitch) > 80) return fail(at + ": \"pitch\" must lie within 80 degrees of level");
                break;
            case AutoplayStep::Kind::Walk: {
                // s is const, and indexing a const JSON object by a missing key is undefined, so
                // presence is checked before the address is taken.
                const Json* to = s.contains("to") ? &s["to"] : nullptr;
                if (!to || !to->is_array() || to->size() != 2 || !(*to)[0].is_number() || !(*to)[1].is_number())
                    return fail(at + ": \"to\" must be a point [x, z]");
                // The second number is the level's z, kept in the y of the two-dimensional point.
                step.to = {(*to)[0].get<float>(), (*to)[1].get<float>()};
                if (!number("within", step.within, true)) return fail(at + ": \"within\" must be a positive distance");
                break;
            }
            case AutoplayStep::Kind::Jump: break;
            case AutoplayStep::Kind::Seek:
                if (!event("until")) return fail(at + ": \"until\" must name the event that ends the seek");
                if (s.contains("tag") && (!s["tag"].is_string() || s["tag"].get<std::string>().empty()))
                    return fail(at + ": \"tag\" must be a tag");
                if (s.contains("tag")) step.tag = s["tag"].get<std::string>();
                if (!number("radius", step.radius, true)) return fail(at + ": \"radius\" must be a positive distance");
                break;
        }
        // Read once for all kinds: the field check above has already refused "run" on anything but
        // walk and seek, and "timeout" on wait, look and jump.
        if (s.contains("run")) {
            if (!s["run"].is_boolean()) return fail(at + ": \"run\" must be true or false");
            step.run = s["run"].get<bool>();
        }
        if (!number("timeout", step.timeout, true)) return fail(at + ": \"timeout\" must be a positive number of seconds");
        route.steps.push_back(std::move(step));
    }
    if (route.steps.empty()) return fail("the route has no steps");
    return route;
}

// Level 0 gives "scenes/Level0.route.json".
std::string AutoplayRoute::FileFor(int level) { return "scenes/Level" + std::to_string(level) + ".route.json"; }

// Reads, parses and checks the level in that order; each failure returns nothing and, if error is
// given, a message naming the file. Parse's own reason is placed after "is broken".
std::optional<AutoplayRoute> AutoplayRoute::Load(int level, std::string* error) {
    const std::string file = FileFor(level);
    std::string text;
    if (!engine::assets::ReadText(file, text)) {
        if (error) *error = "The route " + file + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto route = Parse(text, &why);
    if (!route) {
        if (error) *error = "The route " + file + " is broken: " + why;
        return std::nullopt;
    }
    // Catches a file copied to another level's name. A route that leaves "level" out is compared
    // by its default.
    if (route->level != level) {
        if (error) *error = "The route " + file + " is for level " + std::to_string(route->level);
        return std::nullopt;
    }
    return route;
}

}  // namespace game
