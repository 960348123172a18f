// The input script: reading it, and pressing its keys on the scripted input backend.
#include "input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"

namespace app {

// Turns a script file into a scene name and a list of timed steps, then plays those steps as key
// presses while the game runs. ReadInputScript rejects the whole file at the first bad line, and
// it sorts the steps because Update walks them with a cursor that moves only forward. Update idles
// until the named scene is active, takes that moment as time zero, and then sends each step to the
// scripted backend once it is due. A tap spans two updates: pressed in one, released at the start
// of the next.
std::optional<InputScriptText> ReadInputScript(const std::string& path, std::string* error) {
    std::ifstream in(path);
    auto fail = [&](int line, const std::string& why) -> std::optional<InputScriptText> {
        if (error) *error = engine::Str("input script \"", path, "\"", line > 0 ? engine::Str(", line ", line) : "", ": ", why);
        return std::nullopt;
    };
    if (!in) return fail(0, "cannot be read");
    InputScriptText out;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // A '#' ends the line wherever it stands. A line left without words is skipped below but
        // still counted, so error messages give the file's own line numbers.
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string first, what, key;
        if (!(words >> first)) continue;
        if (first == "scene") {
            if (!(words >> out.scene)) return fail(line, "\"scene\" takes a scene name");
            continue;
        }
        InputScriptStep step;
        try {
            size_t used = 0;
            step.at = std::stod(first, &used);
            // std::stod stops quietly at the first character it cannot use: "1.5s" gives 1.5 with
            // used = 3 out of 4 characters, and is refused here.
            if (used != first.size() || step.at < 0) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            return fail(line, "a step starts with its time in seconds");
        }
        if (!(words >> what >> key)) return fail(line, "a step is: SECONDS press|release|tap KEY");
        if (what == "press") step.kind = InputScriptStep::Kind::Press;
        else if (what == "release") step.kind = InputScriptStep::Kind::Release;
        else if (what == "tap") step.kind = InputScriptStep::Kind::Tap;
        else return fail(line, "\"" + what + "\" is not press, release or tap");
        auto k = engine::KeyFromName(key);
        if (!k) return fail(line, "no key is named \"" + key + "\"");
        step.key = *k;
        out.steps.push_back(step);
    }
    if (out.scene.empty()) return fail(0, "names no scene (a line \"scene NAME\")");
    // Stable, so steps with equal times keep their order in the file, such as a release followed
    // by a new press of the same key.
    std::stable_sort(out.steps.begin(), out.steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return out;
}

void InputScript::Update() {
    engine::InputModule* input = engine::Input::Module();
    engine::ScriptedInputBackend* keys = input ? input->scripted() : nullptr;
    if (!keys) {
        engine::LogWarning("Input script: the input is not scripted in this run (headless runs only); it is ignored");
        SetEnabled(false);
        return;
    }
    // Last update's taps go up before new steps are played, so a key can be tapped again in this
    // very update.
    for (engine::Key k : tapped_) keys->ReleaseKey(k);
    tapped_.clear();
    const double now = engine::Time::UnscaledTime();
    if (start_ < 0) {
        if (engine::SceneManager::GetActiveScene().name() != script.scene) return;
        start_ = now;
        engine::Log(engine::Str("Input script: scene \"", script.scene, "\" loaded at ", now, " s"));
    }
    // Plays several steps if a long frame passed them all. The 1e-9 absorbs rounding: a step at
    // 1.5 still runs when the subtraction gives 1.4999999999.
    for (; next_ < script.steps.size() && script.steps[next_].at <= now - start_ + 1e-9; ++next_) {
        const InputScriptStep& s = script.steps[next_];
        const char* what = s.kind == InputScriptStep::Kind::Press ? "press" : s.kind == InputScriptStep::Kind::Release ? "release" : "tap";
        engine::Log(engine::Str("Input script: ", what, " ", engine::KeyName(s.key), " at ", now, " s"));
        if (s.kind == InputScriptStep::Kind::Release) {
            keys->ReleaseKey(s.key);
        } else {
            keys->PressKey(s.key);
            if (s.kind == InputScriptStep::Kind::Tap) tapped_.push_back(s.key);
        }
    }
}

}  // namespace app
