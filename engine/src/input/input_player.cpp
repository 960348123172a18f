// Input players: controller assignment, maps, and the per-frame action values.
#include "engine/input/input_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input_mapping.h"

namespace engine {
namespace {

// Picks the value farther from zero and keeps its sign: 0.5 and -0.8 give -0.8. On a tie the first
// argument wins.
float MaxAbs(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The early return prevents overshoot: from 0.9 to 1 with step 0.3 gives 1, not 1.2. The step must
// not be negative.
float MoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

bool InFixedStep() { return Engine::HasCurrent() && Engine::Current().clock().inFixedStep; }

}  // namespace

InputPlayer::InputPlayer(InputMapping* owner, int id, std::string name) : owner_(owner), id_(id), name_(std::move(name)) {}

InputPlayer::Assignment* InputPlayer::Find(const Controller& c) {
    for (auto& a : assignments_)
        if (a.controller.get() == &c) return &a;
    return nullptr;
}

const InputPlayer::Assignment* InputPlayer::Find(const Controller& c) const {
    return const_cast<InputPlayer*>(this)->Find(c);
}

// Ignores a null or disconnected controller. Adding one already assigned keeps its maps; a new
// assignment starts without maps and drives no action until LoadMap succeeds.
void InputPlayer::AddController(const std::shared_ptr<Controller>& controller, bool removeFromOtherPlayers) {
    if (!controller || !controller->isConnected()) return;
    if (removeFromOtherPlayers) {
        for (InputPlayer* p : owner_->Players())
            if (p != this) p->RemoveController(*controller);
        // Players() leaves out the system player, so it is handled apart.
        if (&owner_->systemPlayer() != this) owner_->systemPlayer().RemoveController(*controller);
    }
    if (!Find(*controller)) assignments_.push_back({controller, {}});
}

// The maps loaded for the controller go with the assignment and must be loaded again if it
// returns.
void InputPlayer::RemoveController(const Controller& controller) {
    std::erase_if(assignments_, [&](const Assignment& a) { return a.controller.get() == &controller; });
}

void InputPlayer::ClearAllControllers() { assignments_.clear(); }

bool InputPlayer::ContainsController(const Controller& controller) const { return Find(controller) != nullptr; }

std::vector<std::shared_ptr<Controller>> InputPlayer::Controllers() const {
    std::vector<std::shared_ptr<Controller>> out;
    for (auto& a : assignments_) out.push_back(a.controller);
    return out;
}

std::vector<std::shared_ptr<Controller>> InputPlayer::Controllers(ControllerType type) const {
    std::vector<std::shared_ptr<Controller>> out;
    for (auto& a : assignments_)
        if (a.controller->type() == type) out.push_back(a.controller);
    return out;
}

std::shared_ptr<Controller> InputPlayer::FirstController(ControllerType type) const {
    for (auto& a : assignments_)
        if (a.controller->type() == type) return a.controller;
    return nullptr;
}

int InputPlayer::ControllerCount(ControllerType type) const {
    return int(std::count_if(assignments_.begin(), assignments_.end(),
                             [type](const Assignment& a) { return a.controller->type() == type; }));
}

bool InputPlayer::hasMouse() const { return ControllerCount(ControllerType::Mouse) > 0; }

// Adding does not take the mouse from other players, so several can share it.
void InputPlayer::SetHasMouse(bool hasMouse) {
    if (!hasMouse) {
        std::erase_if(assignments_, [](const Assignment& a) { return a.controller->type() == ControllerType::Mouse; });
    } else if (!this->hasMouse()) {
        AddController(owner_->mouse(), false);
    }
}

// The controller must already be assigned; returns false if it is not, or if no definition fits.
// Each category and layout pair is held once: loading it again swaps the definition in place and
// sets the enabled flag anew.
bool InputPlayer::LoadMap(ControllerType type, int controllerId, int category, int layout, bool startEnabled) {
    Assignment* target = nullptr;
    for (auto& a : assignments_)
        if (a.controller->type() == type && a.controller->id() == controllerId) target = &a;
    if (!target) return false;
    auto def = owner_->FindMap(type, target->controller->family(), category, layout);
    if (!def) return false;
    for (auto& m : target->maps)
        if (m.category() == category && m.layout() == layout) {
            m.definition = def;
            m.enabled = startEnabled;
            return true;
        }
    target->maps.push_back({def, startEnabled});
    return true;
}

void InputPlayer::ClearMaps(ControllerType type) {
    for (auto& a : assignments_)
        if (a.controller->type() == type) a.maps.clear();
}

void InputPlayer::SetAllMapsEnabled(bool enabled) {
    for (auto& a : assignments_)
        for (auto& m : a.maps) m.enabled = enabled;
}

void InputPlayer::SetMapsEnabled(bool enabled, int category, int layout) {
    for (auto& a : assignments_)
        for (auto& m : a.maps)
            if (m.category() == category && m.layout() == layout) m.enabled = enabled;
}

// The pointers reach into the assignment's own storage; LoadMap, ClearMaps or removing the
// controller can leave them dangling.
std::vector<const ControllerMap*> InputPlayer::Maps(const Controller& controller) const {
    std::vector<const ControllerMap*> out;
    if (const Assignment* a = Find(controller))
        for (auto& m : a->maps) out.push_back(&m);
    return out;
}

const ControllerMap* InputPlayer::GetMap(const Controller& controller, int category, int layout) const {
    if (const Assignment* a = Find(controller))
        for (auto& m : a->maps)
            if (m.category() == category && m.layout() == layout) return &m;
    return nullptr;
}

// Resets all values as well. The count must match the configured actions, because Evaluate indexes
// actions_ up to that number without a check.
void InputPlayer::ResizeActions(size_t count) { actions_.assign(count, ActionState{}); }

void InputPlayer::Evaluate(float dt) {
    const auto& actions = owner_->config().actions;
    const size_t n = actions.size();
    // Per action: strongest analogue contribution and the digital directions held.
    thread_local std::vector<float> analog, moved;
    thread_local std::vector<unsigned char> pos, neg;
    analog.assign(n, 0.0f);
    moved.assign(n, 0.0f);
    pos.assign(n, 0);
    neg.assign(n, 0);
    for (const Assignment& a : assignments_) {
        const Controller& c = *a.controller;
        if (!c.isConnected()) continue;
        for (const ControllerMap& m : a.maps) {
            if (!m.enabled) continue;
            for (const ActionElementMap& b : m.definition->bindings) {
                size_t i = owner_->ActionIndex(b.actionId);
                if (i == InputMapping::npos) continue;
                bool negative = b.contribution == AxisContribution::Negative;
                if (b.elementType == ElementType::Button) {
                    if (c.GetButton(b.elementIndex)) (negative ? neg : pos)[i] = 1;
                    continue;
                }
                float v = c.GetAxis(b.elementIndex);
                // The order is half range, scale, then signs. A stick at -0.8 with range Negative
                // and scale 0.5 gives 0.4, and a Negative contribution turns that into -0.4.
                if (b.range == AxisRange::Positive) v = std::max(v, 0.0f);
                else if (b.range == AxisRange::Negative) v = std::max(-v, 0.0f);
                v *= b.scale;
                if (b.invert) v = -v;
                if (negative) v = -v;
                // Mouse values are movement per frame and get summed across frames for fixed
                // steps; a stick's position must not be, so the two are kept apart.
                if (c.type() == ControllerType::Mouse) moved[i] = MaxAbs(moved[i], v);
                else analog[i] = MaxAbs(analog[i], v);
            }
        }
    }
    // Steps will follow only while time runs; movement made while it stands is not saved up.
    const bool timeRuns = !Engine::HasCurrent() || Engine::Current().clock().timeScale > 0;
    for (size_t i = 0; i < n; ++i) {
        ActionState& s = actions_[i];
        const InputAction& def = actions[i];
        // Opposite directions held together cancel to 0, and the smoothed value then falls back at
        // the rate of gravity.
        float digital = float(pos[i]) - float(neg[i]);
        if (digital != 0) {
            // Snap drops the old direction at once: at 0.6 with -1 now held, sensitivity 3 and dt
            // 0.1, the value becomes -0.3; without snap it would be 0.3.
            if (def.snap && s.smoothedDigital != 0 && std::signbit(s.smoothedDigital) != std::signbit(digital))
                s.smoothedDigital = 0;
            s.smoothedDigital = MoveTowards(s.smoothedDigital, digital, def.sensitivity * dt);
        } else {
            s.smoothedDigital = MoveTowards(s.smoothedDigital, 0, def.gravity * dt);
        }
        s.prevRaw = s.raw;
        // level and levelValue leave out mouse movement so that a fixed step can combine them with
        // the summed movement instead. raw uses the digital -1, 0 or 1 directly, value its
        // smoothed form.
        s.level = MaxAbs(digital, analog[i]);
        s.levelValue = MaxAbs(s.smoothedDigital, analog[i]);
        s.raw = MaxAbs(s.level, moved[i]);
        s.value = MaxAbs(s.levelValue, moved[i]);
        // Frames moving by 2, 3 and 1 with no step in between give the next step 6.
        s.movedSinceStep = timeRuns ? s.movedSinceStep + moved[i] : 0.0f;
    }
}

// After the first call in a frame, further steps of that frame see neither the press as new nor
// the movement again.
void InputPlayer::EndFixedStep() {
    for (auto& s : actions_) {
        s.prevFixedRaw = s.raw;
        s.movedSinceStep = 0;
    }
}

float InputPlayer::Raw(const ActionState& s) const { return InFixedStep() ? MaxAbs(s.level, s.movedSinceStep) : s.raw; }
float InputPlayer::Value(const ActionState& s) const {
    return InFixedStep() ? MaxAbs(s.levelValue, s.movedSinceStep) : s.value;
}

// An unknown id is reported once and yields null, which the getters turn into 0 or false.
const InputPlayer::ActionState* InputPlayer::State(int actionId) const {
    size_t i = owner_->ActionIndex(actionId);
    if (i == InputMapping::npos || i >= actions_.size()) {
        owner_->ReportUnknownAction(actionId);
        return nullptr;
    }
    return &actions_[i];
}

// Inside a fixed step the comparison is with the last step, not the last frame. A press made in a
// frame without steps is thus still new to the next step, if it is held until then.
float InputPlayer::Previous(const ActionState& s) const { return InFixedStep() ? s.prevFixedRaw : s.prevRaw; }

// Evaluate runs for an inactive player too; active_ just silences the getters. A button already
// held when the player is reactivated therefore gives no new press.
float InputPlayer::GetAxis(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ ? Value(*s) : 0.0f;
}
float InputPlayer::GetAxisRaw(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ ? Raw(*s) : 0.0f;
}
float InputPlayer::GetAxisPrev(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ ? Previous(*s) : 0.0f;
}
// Uses raw, so smoothing does not delay a press. An action counts as a button on its positive side
// alone.
bool InputPlayer::GetButton(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && s->raw > 0;
}
bool InputPlayer::GetButtonDown(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && s->raw > 0 && !(Previous(*s) > 0);
}
bool InputPlayer::GetButtonUp(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && !(s->raw > 0) && Previous(*s) > 0;
}
// The negative side mirrors the queries above. An action swinging from 1 to -1 makes GetButtonUp
// and GetNegativeButtonDown true together.
bool InputPlayer::GetNegativeButton(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && s->raw < 0;
}
bool InputPlayer::GetNegativeButtonDown(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && s->raw < 0 && !(Previous(*s) < 0);
}
bool InputPlayer::GetNegativeButtonUp(int actionId) const {
    const ActionState* s = State(actionId);
    return s && active_ && !(s->raw < 0) && Previous(*s) < 0;
}

void InputPlayer::SetVibration(int motor, float level, float seconds) {
    for (auto& a : assignments_)
        if (a.controller->type() == ControllerType::Gamepad) a.controller->SetVibration(motor, level, seconds);
}

void InputPlayer::StopVibration() {
    for (auto& a : assignments_)
        if (a.controller->type() == ControllerType::Gamepad) a.controller->StopVibration();
}

}  // namespace engine
