// A small animation state machine for frame-by-frame characters: named states that count frames at
// their own rate, boolean parameters, transitions on conditions, and events on frames.
//
// Each frame after the updates, the first transition whose source is the current state (or any state,
// when its "from" is empty) and whose conditions all hold switches to its state at frame 0; then the
// current state's time advances by the frame's game time × speed. A looping state wraps; a state that
// does not loop holds its last frame, or goes on to `next` when it names a state. On entering a frame,
// the state's events for that frame call the operation they name on every component of the animator's
// object that has it (ENGINE_METHOD). The state's index and frame number are written to the float (or
// int) fields named stateIndexField and frameField of `target`, if set.
//
//   {"type": "Animator", "target": {"ref": "Hero/Sprite", "type": "SpriteManager"},
//    "parameters": [{"name": "IsMoving"}],
//    "states": [{"name": "Idle", "frameCount": 1}, {"name": "Walk", "frameCount": 4, "framesPerSecond": 8}],
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsMoving"}]},
//                    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsMoving", "value": false}]}]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct AnimatorEvent {
    int frame = 0;
    std::string function;
    static void Describe(StructBuilder<AnimatorEvent>& b);
};

struct AnimatorState {
    std::string name;
    int frameCount = 1;
    float framesPerSecond = 10;
    bool loop = true;
    std::string next;  // where a state that does not loop goes after its last frame ("" holds it)
    std::vector<AnimatorEvent> events;
    static void Describe(StructBuilder<AnimatorState>& b);
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
    static void Describe(StructBuilder<AnimatorCondition>& b);
};

struct AnimatorTransition {
    std::string from;  // "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    static void Describe(StructBuilder<AnimatorTransition>& b);
};

struct AnimatorParameter {
    std::string name;
    bool value = false;
    static void Describe(StructBuilder<AnimatorParameter>& b);
};

class Animator : public Behaviour {
public:
    std::vector<AnimatorState> states;  // the first is where it starts
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    float speed = 1;  // playback speed (0 stands still)
    Ref<Component> target;
    std::string stateIndexField = "currentStateIndex";
    std::string frameField = "currentFrame";

    // Unknown parameter names log one warning each and read as false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Switches to the named state at frame 0 (an unknown name logs a warning and changes nothing).
    void Play(std::string_view state);

    int stateIndex() const { return state_; }
    int frame() const { return frame_; }
    // The current state's name ("" without states).
    std::string_view stateName() const;

    void LateUpdate() override;
    static void Describe(TypeBuilder<Animator>& t);

protected:
    void Awake() override;

private:
    int FindState(std::string_view name) const;
    void Enter(int state);
    void FireEvents(int frame);
    void WriteTarget();
    void Warn(std::string_view name) const;

    int state_ = 0;
    int frame_ = 0;
    float time_ = 0;
    // The target's fields, looked up once per target type.
    const void* targetType_ = nullptr;
    const FieldInfo* indexInfo_ = nullptr;
    const FieldInfo* frameInfo_ = nullptr;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
