// Input recordings: the device changes of each frame and the players' actions, written and read back.
#include "src/input/input_recording.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/input/input_mapping.h"

namespace engine {
namespace {

// Turns each frame's device state into lines of text and turns those lines back into device state.
// The recorder keeps the last state it wrote and prints only differences from it, so the reader
// must apply frames in order, over the state left by the one before. A frame is written by
// WriteDevices and then WriteActions; it is replayed by NextFrame, then Apply, then, once the
// mapping has run, Check. The header line is compared as a whole, so a changed format needs a
// changed header.
constexpr const char* kHeader = "input-recording 1";

// Splits a line at single spaces; the last field takes the rest of the line when rest is set.
std::vector<std::string_view> Fields(std::string_view line, size_t maxFields = 64) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i <= line.size() && out.size() + 1 < maxFields) {
        size_t j = line.find(' ', i);
        if (j == std::string_view::npos) break;
        out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    if (i <= line.size()) out.push_back(line.substr(i));
    return out;
}

// Copies the view because strtof needs a terminating zero, which a string_view does not promise.
// The whole text must be a number: "1.5x" stops at the x and fails. out is written even when the
// result is false.
bool ToFloat(std::string_view s, float& out) {
    std::string t(s);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    out = std::strtof(t.c_str(), &end);
    // Empty text needs its own test, because there end already stands on the terminating zero and
    // would look like a full read.
    return end && *end == '\0' && !t.empty() && errno == 0;
}
bool ToDouble(std::string_view s, double& out) {
    std::string t(s);
    char* end = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    return end && *end == '\0' && !t.empty() && errno == 0;
}
bool ToInt(std::string_view s, int& out) {
    std::string t(s);
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (!end || *end != '\0' || t.empty()) return false;
    out = int(v);
    return true;
}
// from_chars takes no sign, no leading space and nothing above 4294967295, so "-1" fails here
// instead of wrapping round as it would with strtoul.
bool ToUint32(std::string_view s, uint32_t& out) {
    const char* last = s.data() + s.size();
    auto [end, ec] = std::from_chars(s.data(), last, out);
    return !s.empty() && ec == std::errc() && end == last;
}
// Only the exact texts "0" and "1" count; on anything else out keeps its value.
bool ToBit(std::string_view s, bool& out) {
    if (s == "0" || s == "1") {
        out = s == "1";
        return true;
    }
    return false;
}

// Edges count as well as the held level: a key tapped within one frame is up before and after, and
// only its pressed and released flags show it. A button that simply stays down gives no line.
template <size_t N>
bool ButtonChanged(const ButtonSet<N>& now, const ButtonSet<N>& before, size_t i) {
    return now.pressed[i] || now.released[i] || now.held[i] != before.held[i];
}

}  // namespace

// ---- recording

InputRecorder::~InputRecorder() { Close(); }

// Closes a running recording first, so one recorder can be opened again and again without leaking
// the file handle.
bool InputRecorder::Open(const std::string& path, std::optional<uint32_t> seed) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        LogError(Str("Input recording \"", path, "\" cannot be written: ", std::strerror(errno)));
        return false;
    }
    path_ = path;
    // The first frame is compared with a default state, so it lists whatever is already held,
    // connected or moved away from the defaults when recording starts.
    last_ = DeviceState{};
    first_ = true;
    std::fprintf(file_, "%s\n", kHeader);
    if (seed) std::fprintf(file_, "S %u\n", unsigned(*seed));
    Log(Str("Recording input to ", path));
    return true;
}

void InputRecorder::Close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

// 17 significant digits bring a double back exactly and 9 do so for a float, which the exact
// comparison in Check relies on.
void InputRecorder::WriteDevices(double seconds, const DeviceState& d) {
    if (!file_) return;
    std::FILE* f = file_;
    std::fprintf(f, "F %.17g\n", seconds);
    const KeyboardState& k = d.keyboard;
    // Starts at 1 because key 0 is "None", a name KeyFromName refuses, so such a line would end
    // the replay.
    for (size_t i = 1; i < size_t(kKeyCount); ++i)
        if (ButtonChanged(k.keys, last_.keyboard.keys, i))
            std::fprintf(f, "K %s %d %d %d\n", std::string(KeyName(Key(i))).c_str(), int(k.keys.held[i]), int(k.keys.pressed[i]),
                         int(k.keys.released[i]));
    const MouseState& m = d.mouse;
    // Delta and wheel are amounts for one frame, so they are tested against zero and not against
    // the last frame: two frames with the same delta are two movements and need two lines.
    if (m.position != last_.mouse.position || m.delta != Vec2(0) || m.wheel != Vec2(0))
        std::fprintf(f, "M %.9g %.9g %.9g %.9g %.9g %.9g\n", double(m.position.x), double(m.position.y), double(m.delta.x),
                     double(m.delta.y), double(m.wheel.x), double(m.wheel.y));
    for (size_t i = 0; i < size_t(kMouseButtonCount); ++i)
        if (ButtonChanged(m.buttons, last_.mouse.buttons, i))
            std::fprintf(f, "B %s %d %d %d\n", std::string(MouseButtonName(MouseButton(i))).c_str(), int(m.buttons.held[i]),
                         int(m.buttons.pressed[i]), int(m.buttons.released[i]));
    if (m.present != last_.mouse.present) std::fprintf(f, "P %d\n", int(m.present));
    if (d.screenDpi != last_.screenDpi) std::fprintf(f, "D %.9g\n", double(d.screenDpi));
    for (const GamepadState& old : last_.gamepads)
        if (!d.FindGamepad(old.id)) std::fprintf(f, "G- %d\n", old.id);
    // For a new pad the G+ line has to come before its GA and GB lines, because Apply fails on an
    // axis or button of a pad it does not know.
    for (const GamepadState& g : d.gamepads) {
        const GamepadState* old = last_.FindGamepad(g.id);
        // Stands in as the previous state of a new pad. Apply also adds new pads with default axes
        // and buttons, so both sides count changes from the same start.
        GamepadState none;
        if (!old) {
            // An empty family is written as "-" to keep the field count. The name goes last
            // because it may contain spaces.
            std::fprintf(f, "G+ %d %d %s %s\n", g.id, int(g.canRumble), g.family.empty() ? "-" : g.family.c_str(), g.name.c_str());
            old = &none;
        }
        for (size_t a = 0; a < size_t(kGamepadAxisCount); ++a)
            if (g.axes[a] != old->axes[a])
                std::fprintf(f, "GA %d %s %.9g\n", g.id, std::string(GamepadAxisName(GamepadAxis(a))).c_str(), double(g.axes[a]));
        for (size_t b = 0; b < size_t(kGamepadButtonCount); ++b)
            if (ButtonChanged(g.buttons, old->buttons, b))
                std::fprintf(f, "GB %d %s %d %d %d\n", g.id, std::string(GamepadButtonName(GamepadButton(b))).c_str(),
                             int(g.buttons.held[b]), int(g.buttons.pressed[b]), int(g.buttons.released[b]));
    }
    // Fingers are written in full each frame, not as changes, since Apply empties the touch list
    // before it reads a frame.
    for (const Touch& t : d.touches)
        std::fprintf(f, "T %d %d %.9g %.9g %.9g %.9g\n", t.fingerId, int(t.phase), double(t.position.x), double(t.position.y),
                     double(t.deltaPosition.x), double(t.deltaPosition.y));
    // Must follow all the comparisons above, which still need the previous frame.
    last_ = d;
    first_ = false;
}

// Writes at most one line per player: player 0 with action 3 at 1 and action 7 at -0.5 gives "A 0
// 3 1 7 -0.5". Zeros are left out, and Check takes a value that is not listed as 0.
void InputRecorder::WriteActions(InputMapping& mapping) {
    if (!file_) return;
    const auto& actions = mapping.config().actions;
    for (InputPlayer* p : mapping.Players()) {
        bool any = false;
        for (const InputAction& a : actions) {
            const float v = p->GetAxisRaw(a.id);
            if (v == 0) continue;
            // The line is begun only at the first value that is not 0, so an idle player adds
            // nothing to the file.
            if (!any) std::fprintf(file_, "A %d", p->id());
            any = true;
            std::fprintf(file_, " %d %.9g", a.id, double(v));
        }
        if (any) std::fprintf(file_, "\n");
    }
    // Hands the finished frame to the system, so a crash of the program later on does not lose it
    // in the stdio buffer.
    std::fflush(file_);
}

// ---- replay

bool InputReplay::Open(const std::string& path) {
    // Clears the state of an earlier replay before anything can fail, so a failed Open leaves the
    // replay closed.
    open_ = inFrame_ = diverged_ = false;
    lines_.clear();
    path_ = path;
    std::ifstream in(path);
    if (!in) {
        LogError(Str("Input recording \"", path, "\" cannot be read"));
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        // Removes the carriage return of files with Windows line ends, which would otherwise spoil
        // the header comparison and the last field of a line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
    }
    if (lines_.empty() || lines_[0] != kHeader) {
        LogError(Str("Input recording \"", path, "\" is not an input recording (its first line is not \"", kHeader, "\")"));
        lines_.clear();
        return false;
    }
    next_ = 1;
    frame_ = 0;
    seed_.reset();
    // rfind with position 0 tests only the start of the line. The seed is optional, and next_ ends
    // up on the first line after the header and seed.
    if (lines_.size() > 1 && lines_[1].rfind("S ", 0) == 0) {
        uint32_t v = 0;
        if (!ToUint32(std::string_view(lines_[1]).substr(2), v)) {
            LogError(Str("Input recording \"", path, "\" line 2: expected a seed \"S <0..4294967295>\""));
            lines_.clear();
            return false;
        }
        seed_ = v;
        next_ = 2;
    }
    open_ = true;
    Log(Str("Replaying input from ", path));
    return true;
}

// line is an index from 0, and the message counts from 1. Clearing inFrame_ also makes Check skip
// the damaged frame.
bool InputReplay::Fail(size_t line, const std::string& why) {
    LogError(Str("Input recording \"", path_, "\" line ", line + 1, ": ", why, "; the replay ends here"));
    open_ = inFrame_ = false;
    return false;
}

bool InputReplay::NextFrame(double& seconds) {
    inFrame_ = false;
    if (!open_) return false;
    while (next_ < lines_.size() && lines_[next_].empty()) ++next_;
    if (next_ >= lines_.size()) {
        open_ = false;
        return false;
    }
    const std::string& head = lines_[next_];
    if (head.rfind("F ", 0) != 0 || !ToDouble(std::string_view(head).substr(2), seconds) || seconds < 0)
        return Fail(next_, "expected a frame line \"F <seconds>\"");
    // If line index 2 is an F line and the next one is at index 5, begin_ is 3, and end_ and next_
    // are 5. The range excludes end_.
    begin_ = next_ + 1;
    end_ = begin_;
    while (end_ < lines_.size() && lines_[end_].rfind("F ", 0) != 0) ++end_;
    next_ = end_;
    ++frame_;
    inFrame_ = true;
    return true;
}

// Changes only what the frame's lines name, so levels carry over from the previous frame. The
// caller has to reset edges, mouse delta and wheel beforehand, since a frame without a line for
// them leaves them as they are.
void InputReplay::Apply(DeviceState& d) {
    if (!inFrame_) return;
    d.touches.clear();
    for (size_t li = begin_; li < end_; ++li) {
        const std::string& line = lines_[li];
        if (line.empty()) continue;
        const bool named = line.rfind("G+ ", 0) == 0;
        auto f = Fields(line, named ? 5 : 64);
        const std::string_view kind = f[0];
        bool ok = true;
        // at is the index of the first of three flags: 2 after "K <key>", 3 after "GB <id>
        // <button>". The set is changed only when all three are valid.
        auto setButton = [&](auto& set, size_t i, size_t at) {
            bool h, p, r;
            ok = f.size() == at + 3 && ToBit(f[at], h) && ToBit(f[at + 1], p) && ToBit(f[at + 2], r);
            if (!ok) return;
            set.held[i] = h;
            set.pressed[i] = p;
            set.released[i] = r;
        };
        if (kind == "K") {
            auto key = f.size() > 1 ? KeyFromName(f[1]) : std::nullopt;
            ok = key.has_value();
            if (ok) setButton(d.keyboard.keys, size_t(*key), 2);
        } else if (kind == "M") {
            float v[6];
            ok = f.size() == 7;
            for (int i = 0; ok && i < 6; ++i) ok = ToFloat(f[size_t(i) + 1], v[i]);
            if (ok) {
                d.mouse.position = {v[0], v[1]};
                d.mouse.delta = {v[2], v[3]};
                d.mouse.wheel = {v[4], v[5]};
            }
        } else if (kind == "B") {
            auto b = f.size() > 1 ? MouseButtonFromName(f[1]) : std::nullopt;
            ok = b.has_value();
            if (ok) setButton(d.mouse.buttons, size_t(*b), 2);
        } else if (kind == "P") {
            ok = f.size() == 2 && ToBit(f[1], d.mouse.present);
        } else if (kind == "D") {
            ok = f.size() == 2 && ToFloat(f[1], d.screenDpi);
        } else if (kind == "G+") {
            GamepadState g;
            bool rumble = false;
            // A second G+ for a connected id is an error, as later GA and GB lines find their pad
            // by id.
            ok = f.size() == 5 && ToInt(f[1], g.id) && ToBit(f[2], rumble) && !d.FindGamepad(g.id);
            if (ok) {
                g.canRumble = rumble;
                g.family = f[3] == "-" ? "" : std::string(f[3]);
                g.name = std::string(f[4]);
                d.gamepads.push_back(std::move(g));
            }
        } else if (kind == "G-") {
            int id = 0;
            ok = f.size() == 2 && ToInt(f[1], id);
            if (ok) std::erase_if(d.gamepads, [id](const GamepadState& g) { return g.id == id; });
        } else if (kind == "GA" || kind == "GB") {
            int id = 0;
            GamepadState* g = f.size() > 2 && ToInt(f[1], id) ? d.FindGamepad(id) : nullptr;
            ok = g != nullptr;
            if (ok && kind == "GA") {
                auto a = GamepadAxisFromName(f[2]);
                ok = a && f.size() == 4 && ToFloat(f[3], g->axes[size_t(*a)]);
            } else if (ok) {
                auto b = GamepadButtonFromName(f[2]);
                ok = b.has_value();
                if (ok) setButton(g->buttons, size_t(*b), 3);
            }
        } else if (kind == "T") {
            Touch t;
            int phase = 0;
            // The phase is checked against the enum's range before the cast, and the touch is
            // added only when every field has been read.
            ok = f.size() == 7 && ToInt(f[1], t.fingerId) && ToInt(f[2], phase) && phase >= 0 && phase <= int(TouchPhase::Canceled) &&
                 ToFloat(f[3], t.position.x) && ToFloat(f[4], t.position.y) && ToFloat(f[5], t.deltaPosition.x) &&
                 ToFloat(f[6], t.deltaPosition.y);
            if (ok) {
                t.phase = TouchPhase(phase);
                d.touches.push_back(t);
            }
        } else if (kind == "A") {
            // Checked after the mapping has run.
        } else {
            ok = false;
        }
        if (!ok) {
            // Lines of the frame before the bad one have already been applied and stay in the
            // device state.
            Fail(li, Str("cannot read \"", line, "\""));
            return;
        }
    }
}

// Has to run after the mapping has processed the state from Apply and before EndFrame, which
// clears inFrame_.
void InputReplay::Check(InputMapping& mapping) {
    if (!inFrame_ || diverged_) return;
    // The recorded values, player by player; everything not listed was 0.
    std::vector<std::pair<int, std::vector<std::pair<int, float>>>> recorded;
    for (size_t li = begin_; li < end_; ++li) {
        if (lines_[li].rfind("A ", 0) != 0) continue;
        auto f = Fields(lines_[li]);
        int player = 0;
        // The kind, the player and pairs of action and value always make an even number of fields,
        // as in "A 0 3 1" with four.
        if (f.size() < 2 || !ToInt(f[1], player) || f.size() % 2 != 0) continue;
        std::vector<std::pair<int, float>> values;
        for (size_t i = 2; i + 1 < f.size(); i += 2) {
            int id = 0;
            float v = 0;
            if (ToInt(f[i], id) && ToFloat(f[i + 1], v)) values.push_back({id, v});
        }
        recorded.push_back({player, std::move(values)});
    }
    for (InputPlayer* p : mapping.Players())
        for (const InputAction& a : mapping.config().actions) {
            float want = 0;
            for (auto& [player, values] : recorded)
                if (player == p->id())
                    for (auto& [id, v] : values)
                        if (id == a.id) want = v;
            const float got = p->GetAxisRaw(a.id);
            // Exact comparison is intended, as the recorded floats read back unchanged.
            if (got != want) {
                LogWarning(Str("Input replay differs from the recording at frame ", frame_, ": player ", p->id(), " action ", a.id,
                               " was ", want, ", now ", got));
                // After the first difference later frames are likely to differ as well, so
                // checking stops until the next Open.
                diverged_ = true;
                return;
            }
        }
}

}  // namespace engine
