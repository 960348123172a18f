// The named axes: loading their bindings and stepping their values once per frame.
#include "engine/input/named_axes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "src/input/data_reader.h"

namespace engine {
namespace {

using input_data::DataError;
using nlohmann::json;

// Loads axis definitions from JSON and turns device state into one value per axis each frame.
// Update works through defs_ and states_, two lists that share an index, and stores smoothed, raw
// and movement values along with the held flags. The getters look an axis up by name and choose
// between frame values and fixed-step values by asking the engine's clock. Pointer movement is
// summed until EndFixedStep clears it, so a step also sees movement from frames that had no step.
template <class E>
void ReadNames(const json& obj, const char* group, const char* side, std::vector<E>& out,
               std::optional<E> (*lookup)(std::string_view)) {
    const json* g = input_data::Member(obj, group);
    if (!g) return;
    if (!g->is_object()) throw DataError(std::string("\"") + group + "\" must be an object with \"positive\" and \"negative\" lists");
    for (const json& n : input_data::Array(*g, side)) {
        if (!n.is_string()) throw DataError(std::string("\"") + group + "." + side + "\" must list names");
        auto e = lookup(n.get<std::string>());
        if (!e) throw DataError(std::string("unknown name \"") + n.get<std::string>() + "\" in \"" + group + "\"");
        out.push_back(*e);
    }
}

float AxisMaxAbs(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Lands exactly on the target when it is within one step, so it cannot overshoot: from 0 to 1 with
// step 0.3 it gives 0.3, 0.6, 0.9, 1. The step must not be negative.
float AxisMoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

bool AxesInFixedStep() { return Engine::HasCurrent() && Engine::Current().clock().inFixedStep; }

// Rescales what lies beyond the dead zone so that the output starts at 0 and does not jump: with
// dead 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5.
float DeadZone(float v, float dead) {
    float a = std::fabs(v);
    if (a <= dead) return 0;
    // Keeps the division below from meeting a zero or negative divisor when the input is larger
    // than 1.
    if (dead >= 1) return 0;
    return std::copysign(std::min(1.0f, (a - dead) / (1 - dead)), v);
}

}  // namespace

// Builds the list locally and moves it to out only when every axis was read, so a failed parse
// leaves out untouched. Errors travel as exceptions to the one handler at the end, where the text
// in where says which axis was being read.
bool ParseNamedAxes(const std::string& fileName, const std::string& text, std::vector<NamedAxisDefinition>& out,
                    std::string& error) {
    std::string where;
    try {
        json root = input_data::ParseObject(text);
        std::vector<NamedAxisDefinition> defs;
        size_t index = 0;
        for (const json& a : input_data::Array(root, "axes")) {
            where = "axis " + std::to_string(index++);
            if (!a.is_object()) throw DataError("each axis must be an object");
            NamedAxisDefinition d;
            d.name = input_data::Text(a, "name");
            where = "axis \"" + d.name + "\"";
            // Lookup returns the first axis with a name, so a second one could not be reached.
            for (auto& other : defs)
                if (other.name == d.name) throw DataError("the name is used twice");
            d.gravity = input_data::Number(a, "gravity", d.gravity);
            d.sensitivity = input_data::Number(a, "sensitivity", d.sensitivity);
            d.dead = input_data::Number(a, "dead", d.dead);
            d.snap = input_data::Boolean(a, "snap", d.snap);
            d.invert = input_data::Boolean(a, "invert", d.invert);
            ReadNames<Key>(a, "keys", "positive", d.positiveKeys, KeyFromName);
            ReadNames<Key>(a, "keys", "negative", d.negativeKeys, KeyFromName);
            ReadNames<MouseButton>(a, "mouseButtons", "positive", d.positiveMouseButtons, MouseButtonFromName);
            ReadNames<MouseButton>(a, "mouseButtons", "negative", d.negativeMouseButtons, MouseButtonFromName);
            ReadNames<GamepadButton>(a, "gamepadButtons", "positive", d.positiveGamepadButtons, GamepadButtonFromName);
            ReadNames<GamepadButton>(a, "gamepadButtons", "negative", d.negativeGamepadButtons, GamepadButtonFromName);
            if (const json* m = input_data::Member(a, "mouse")) {
                if (!m->is_object()) throw DataError("\"mouse\" must be an object");
                std::string axis = input_data::Text(*m, "axis");
                d.mouseAxis = MouseAxisFromName(axis);
                if (!d.mouseAxis) throw DataError("unknown mouse axis \"" + axis + "\"");
                d.mouseSensitivity = input_data::Number(*m, "sensitivity", d.mouseSensitivity);
            }
            if (const json* g = input_data::Member(a, "gamepadAxis")) {
                if (!g->is_object()) throw DataError("\"gamepadAxis\" must be an object");
                std::string axis = input_data::Text(*g, "axis");
                d.gamepadAxis = GamepadAxisFromName(axis);
                if (!d.gamepadAxis) throw DataError("unknown gamepad axis \"" + axis + "\"");
                d.gamepadDead = input_data::Number(*g, "dead", d.gamepadDead);
                d.gamepadSensitivity = input_data::Number(*g, "sensitivity", d.gamepadSensitivity);
                d.gamepadInvert = input_data::Boolean(*g, "invert", d.gamepadInvert);
            }
            // A negative rate would make AxisMoveTowards walk away from its target.
            if (d.gravity < 0 || d.sensitivity < 0) throw DataError("gravity and sensitivity must not be negative");
            defs.push_back(std::move(d));
        }
        out = std::move(defs);
        return true;
    } catch (const std::exception& e) {
        error = "input axes file \"" + fileName + "\"" + (where.empty() ? "" : ", " + where) + ": " + e.what();
        return false;
    }
}

// Gives each definition a fresh state at the same index, so values, held flags and summed movement
// start again from their defaults.
void NamedAxes::SetDefinitions(std::vector<NamedAxisDefinition> definitions) {
    defs_ = std::move(definitions);
    states_.assign(defs_.size(), State{});
}

// On failure the old axes are dropped too: any name then reads as 0 or false and is logged once by
// Find.
bool NamedAxes::LoadFile(const std::string& relativePath) {
    std::string text, error;
    std::vector<NamedAxisDefinition> defs;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("input axes file \"", relativePath, "\" cannot be read"));
        SetDefinitions({});
        return false;
    }
    if (!ParseNamedAxes(relativePath, text, defs, error)) {
        LogError(error);
        SetDefinitions({});
        return false;
    }
    SetDefinitions(std::move(defs));
    return true;
}

void NamedAxes::Update(const DeviceState& devices, float dt) {
    // Steps will follow only while time runs; movement made while it stands is not saved up.
    const bool timeRuns = !Engine::HasCurrent() || Engine::Current().clock().timeScale > 0;
    const auto& keys = devices.keyboard.keys;
    const auto& mouseButtons = devices.mouse.buttons;
    for (size_t i = 0; i < defs_.size(); ++i) {
        const NamedAxisDefinition& d = defs_[i];
        State& s = states_[i];
        bool pos = false, neg = false;
        for (Key k : d.positiveKeys) pos |= keys.down(size_t(k));
        for (Key k : d.negativeKeys) neg |= keys.down(size_t(k));
        for (MouseButton b : d.positiveMouseButtons) pos |= mouseButtons.down(size_t(b));
        for (MouseButton b : d.negativeMouseButtons) neg |= mouseButtons.down(size_t(b));
        for (const GamepadState& g : devices.gamepads) {
            for (GamepadButton b : d.positiveGamepadButtons) pos |= g.buttons.down(size_t(b));
            for (GamepadButton b : d.negativeGamepadButtons) neg |= g.buttons.down(size_t(b));
        }
        // Opposite inputs cancel: with both sides down the target is 0 and the axis falls back at
        // the gravity rate, though it still counts as held.
        float target = float(pos) - float(neg);

        // Digital smoothing.
        if (target != 0) {
            // With snap, a change of direction starts from 0: at -0.6 with target 1 and a step of
            // 0.3, the result is 0.3 and not -0.3.
            if (d.snap && s.smoothed != 0 && std::signbit(s.smoothed) != std::signbit(target)) s.smoothed = 0;
            s.smoothed = AxisMoveTowards(s.smoothed, target, d.sensitivity * dt);
        } else {
            s.smoothed = AxisMoveTowards(s.smoothed, 0, d.gravity * dt);
        }

        // Analogue sources: pointer movement, and stick levels.
        float moved = 0, analog = 0;
        if (d.mouseAxis && devices.mouse.present) {
            float m = *d.mouseAxis == MouseAxis::X ? devices.mouse.delta.x
                    : *d.mouseAxis == MouseAxis::Y ? devices.mouse.delta.y
                                                   : devices.mouse.wheel.y;
            // Not multiplied by dt, because the delta is already the movement of this frame.
            moved = m * d.mouseSensitivity;
        }
        if (d.gamepadAxis)
            for (const GamepadState& g : devices.gamepads) {
                // The dead zone acts on the stick's own value, before sensitivity scales it. Among
                // several pads the strongest deflection wins.
                float v = DeadZone(g.axes[size_t(*d.gamepadAxis)], d.gamepadDead) * d.gamepadSensitivity;
                analog = AxisMaxAbs(analog, d.gamepadInvert ? -v : v);
            }

        // Sign and dead zone are copied into the state because Finish gets only a State, also when
        // a getter calls it later.
        s.sign = d.invert ? -1.0f : 1.0f;
        s.dead = d.dead;
        // levelValue holds the smoothed buttons and level the unsmoothed ones, each combined with
        // the stick. Both leave out movement so that a fixed step can add its own sum.
        s.levelValue = AxisMaxAbs(s.smoothed, analog);
        s.level = AxisMaxAbs(target, analog);
        s.value = Finish(s, AxisMaxAbs(s.levelValue, moved));
        s.raw = Finish(s, AxisMaxAbs(s.level, moved));
        // Deltas of 2 and 3 in two frames without a step add up to 5 for the next step.
        s.movedSinceStep = timeRuns ? s.movedSinceStep + moved : 0.0f;
        s.movedThisFrame = moved;
        // Must come before held is overwritten, as the down and up edges are the difference
        // between the two.
        s.wasHeld = s.held;
        // Only keys and buttons count; a stick or the mouse does not make an axis held.
        s.held = pos || neg;
    }
}

// Call after a fixed step has read its input. Otherwise a second step in the same frame would
// count the same movement again.
void NamedAxes::EndFixedStep() {
    for (State& s : states_) s.movedSinceStep = 0;
}

// A value exactly at the dead threshold passes, unlike in DeadZone, where it gives 0.
float NamedAxes::Finish(const State& s, float v) { return std::fabs(v) < s.dead ? 0 : v * s.sign; }

float NamedAxes::Value(const State& s) const {
    // In a fixed step the movement summed since the last step replaces that of the current frame;
    // the button and stick part is the same in both.
    return AxesInFixedStep() ? Finish(s, AxisMaxAbs(s.levelValue, s.movedSinceStep)) : s.value;
}
float NamedAxes::Raw(const State& s) const { return AxesInFixedStep() ? Finish(s, AxisMaxAbs(s.level, s.movedSinceStep)) : s.raw; }

// The pointer leads into states_ and stays valid only until SetDefinitions replaces the list.
const NamedAxes::State* NamedAxes::Lookup(std::string_view name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name == name) return &states_[i];
    return nullptr;
}

// Logs an unknown name once and remembers it in reported_, so a getter called every frame does not
// flood the log.
const NamedAxes::State* NamedAxes::Find(std::string_view name) const {
    if (const State* s = Lookup(name)) return s;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        LogError(Str("input axis \"", name, "\" is not set up"));
    }
    return nullptr;
}

float NamedAxes::GetAxis(std::string_view name) const {
    const State* s = Find(name);
    return s ? Value(*s) : 0;
}
float NamedAxes::GetAxisRaw(std::string_view name) const {
    const State* s = Find(name);
    return s ? Raw(*s) : 0;
}
float NamedAxes::GetAxisWithoutMovement(std::string_view name) const {
    const State* s = Find(name);
    return s ? Finish(*s, s->levelValue) : 0;
}
// Applies inversion but no dead zone, so even the smallest movement gets through.
float NamedAxes::GetAxisMovement(std::string_view name) const {
    const State* s = Find(name);
    if (!s) return 0;
    return s->sign * (AxesInFixedStep() ? s->movedSinceStep : s->movedThisFrame);
}
bool NamedAxes::GetButton(std::string_view name) const {
    const State* s = Find(name);
    return s && s->held;
}
// Edges change only in Update, so all fixed steps within one frame see the same answer. Going from
// the positive to the negative key without a frame in between gives no edge, as the axis stays
// held.
bool NamedAxes::GetButtonDown(std::string_view name) const {
    const State* s = Find(name);
    return s && s->held && !s->wasHeld;
}
bool NamedAxes::GetButtonUp(std::string_view name) const {
    const State* s = Find(name);
    return s && !s->held && s->wasHeld;
}

}  // namespace engine
