// The animation state machine.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type.h"

namespace engine {

// Plays named states, each a run of numbered frames, and copies the current state index and frame
// into fields of a target component. On each LateUpdate the first transition that holds is taken,
// then time advances, the frame is derived from it, the events of the frames passed are called on
// the object's components, and WriteTarget stores the result. Play enters a state from code
// through the same Enter. The Describe functions cover configuration only; the running position
// (state_, frame_, time_) starts anew in Awake.
void AnimatorEvent::Describe(StructBuilder<AnimatorEvent>& b) {
    ENGINE_FIELD(b, frame);
    ENGINE_FIELD(b, function);
}

void AnimatorState::Describe(StructBuilder<AnimatorState>& b) {
    ENGINE_FIELD(b, name);
    ENGINE_FIELD(b, frameCount);
    ENGINE_FIELD(b, framesPerSecond);
    ENGINE_FIELD(b, loop);
    ENGINE_FIELD(b, next);
    ENGINE_FIELD(b, events);
}

void AnimatorCondition::Describe(StructBuilder<AnimatorCondition>& b) {
    ENGINE_FIELD(b, parameter);
    ENGINE_FIELD(b, value);
}

void AnimatorTransition::Describe(StructBuilder<AnimatorTransition>& b) {
    ENGINE_FIELD(b, from);
    ENGINE_FIELD(b, to);
    ENGINE_FIELD(b, conditions);
}

void AnimatorParameter::Describe(StructBuilder<AnimatorParameter>& b) {
    ENGINE_FIELD(b, name);
    ENGINE_FIELD(b, value);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    ENGINE_FIELD(t, states);
    ENGINE_FIELD(t, parameters);
    ENGINE_FIELD(t, transitions);
    ENGINE_FIELD(t, speed);
    ENGINE_FIELD(t, target);
    ENGINE_FIELD(t, stateIndexField);
    ENGINE_FIELD(t, frameField);
}

void Animator::Awake() {
    // The first state, without its frame-0 events: the other components may not be created yet.
    state_ = 0;
    frame_ = 0;
    time_ = 0;
}

// Conditions are tested every frame, so a missing name is logged once per animator and then
// remembered in warned_.
void Animator::Warn(std::string_view name) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    LogWarning(Str("Animator on \"", gameObject().path(), "\" has no parameter or state named \"", name, "\""));
}

void Animator::SetBool(std::string_view name, bool value) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    Warn(name);
}

bool Animator::GetBool(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return p.value;
    Warn(name);
    return false;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

std::string_view Animator::stateName() const {
    return state_ >= 0 && size_t(state_) < states.size() ? std::string_view(states[size_t(state_)].name) : std::string_view();
}

void Animator::Play(std::string_view state) {
    const int i = FindState(state);
    if (i < 0) {
        Warn(state);
        return;
    }
    Enter(i);
    WriteTarget();
}

// Fires frame 0's events itself, because LateUpdate fires only the frames it steps on to after
// frame_.
void Animator::Enter(int state) {
    state_ = state;
    frame_ = 0;
    time_ = 0;
    FireEvents(0);
}

// Calls the named method on every live component of this object whose type has it, so one event
// can reach several components; a name that none has is passed over silently.
void Animator::FireEvents(int frame) {
    if (size_t(state_) >= states.size()) return;
    for (const AnimatorEvent& e : states[size_t(state_)].events) {
        if (e.frame != frame) continue;
        for (auto& c : gameObject().components())
            if (!c->destroyed())
                if (const MethodInfo* m = c->type().FindMethod(e.function)) m->invoke(*c, EventArg{});
    }
}

void Animator::LateUpdate() {
    if (states.empty()) return;
    if (size_t(state_) >= states.size()) Enter(0);
    const std::string_view current = states[size_t(state_)].name;
    for (const AnimatorTransition& tr : transitions) {
        // An empty from matches any state. Skipping transitions to the current state keeps such a
        // rule from restarting it every frame while its conditions hold.
        if (!tr.from.empty() && tr.from != current) continue;
        if (tr.to == current) continue;
        bool holds = true;
        // A transition without conditions holds at once. An unknown parameter reads as false, so a
        // condition expecting false passes.
        for (const AnimatorCondition& c : tr.conditions) holds = holds && GetBool(c.parameter) == c.value;
        if (!holds) continue;
        const int to = FindState(tr.to);
        if (to < 0) {
            Warn(tr.to);
            continue;
        }
        Enter(to);
        break;
    }

    const AnimatorState& s = states[size_t(state_)];
    const int count = std::max(s.frameCount, 1);
    time_ += Time::DeltaTime() * speed;
    int f = int(std::floor(time_ * s.framesPerSecond));
    if (f < 0) f = 0;
    if (s.loop) {
        f %= count;
    } else if (f >= count) {
        f = count - 1;
        if (!s.next.empty())
            if (const int next = FindState(s.next); next >= 0) {
                // Enter has set frame_ to 0 and fired its events; f must follow, or the walk below
                // would run through the new state's frames.
                Enter(next);
                f = 0;
            }
    }
    // Every frame passed through since the last step fires its events once, wrapping included.
    if (f != frame_) {
        // With 8 looping frames at 10 per second, going from 0.75 s to 0.95 s gives f = 9 % 8 = 1
        // from frame 7, so frames 0 and 1 fire.
        int k = frame_;
        const int n = std::max(states[size_t(state_)].frameCount, 1);
        while (k != f) {
            k = (k + 1) % n;
            FireEvents(k);
        }
        frame_ = f;
    }
    // Drops whole loops to keep time_ small without moving the frame: 0.95 s of a 0.8 s loop
    // becomes 0.15 s, still frame 1.
    if (s.loop && time_ * s.framesPerSecond >= float(count)) time_ = std::fmod(time_, float(count) / std::max(s.framesPerSecond, 1e-6f));
    WriteTarget();
}

void Animator::WriteTarget() {
    Component* c = target.get();
    if (!c) return;
    // The fields are looked up by name only when the target's type differs from the one cached.
    if (targetType_ != &c->type()) {
        targetType_ = &c->type();
        indexInfo_ = stateIndexField.empty() ? nullptr : c->type().FindField(stateIndexField);
        frameInfo_ = frameField.empty() ? nullptr : c->type().FindField(frameField);
    }
    auto write = [c](const FieldInfo* f, int v) {
        if (!f) return;
        // The codec identifies the field's real type before the cast; fields other than float or
        // int are left untouched.
        if (f->codec == &FieldCodec<float>::Get()) *static_cast<float*>(f->Address(c)) = float(v);
        else if (f->codec == &FieldCodec<int>::Get()) *static_cast<int*>(f->Address(c)) = v;
    };
    write(indexInfo_, state_);
    write(frameInfo_, frame_);
}

}  // namespace engine
