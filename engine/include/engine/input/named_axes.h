// The engine's named axes and buttons ("Horizontal", "Jump"...), bound to keys, buttons and device axes
// in a data file, with raw and smoothed values.
//
// Keys and buttons give a digital target (-1, 0 or 1); the smoothed value moves towards it by
// `sensitivity` per second and back to 0 by `gravity` per second (with `snap`, a reversal jumps to 0
// first). Mouse movement and gamepad axes are analogue and not smoothed; the value read is whichever
// source is strongest. Mouse movement is a distance: read inside a fixed step, an axis gives the movement
// since the previous fixed step (as input players do, see input_player.h). File format
// (assets/input/axes.json):
//   {"axes": [{"name": "Horizontal", "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true,
//              "keys": {"positive": ["D", "RightArrow"], "negative": ["A", "LeftArrow"]},
//              "mouseButtons": {"positive": ["Right"]},
//              "gamepadButtons": {"positive": ["RightShoulder"], "negative": ["LeftShoulder"]},
//              "mouse": {"axis": "X", "sensitivity": 0.1},
//              "gamepadAxis": {"axis": "LeftX", "dead": 0.19, "sensitivity": 1, "invert": false}}]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/devices.h"

namespace engine {

struct NamedAxisDefinition {
    std::string name;
    float gravity = 3, sensitivity = 3, dead = 0.001f;
    bool snap = true, invert = false;
    std::vector<Key> positiveKeys, negativeKeys;
    std::vector<MouseButton> positiveMouseButtons, negativeMouseButtons;
    std::vector<GamepadButton> positiveGamepadButtons, negativeGamepadButtons;
    std::optional<MouseAxis> mouseAxis;
    float mouseSensitivity = 0.1f;
    std::optional<GamepadAxis> gamepadAxis;
    float gamepadDead = 0.19f, gamepadSensitivity = 1;
    bool gamepadInvert = false;
};

// Parses an axes file; on a problem returns false and sets error to a message naming the file and entry.
bool ParseNamedAxes(const std::string& fileName, const std::string& text, std::vector<NamedAxisDefinition>& out,
                    std::string& error);

class NamedAxes {
public:
    void SetDefinitions(std::vector<NamedAxisDefinition> definitions);
    // Reads assets/<relativePath>; on a problem logs an error naming the file and keeps no axes.
    bool LoadFile(const std::string& relativePath);
    const std::vector<NamedAxisDefinition>& definitions() const { return defs_; }

    // Advances the values by one frame of dt seconds (unscaled) from the devices.
    void Update(const DeviceState& devices, float dt);
    // After each fixed step: the movement gathered for it has been used.
    void EndFixedStep();

    // Unknown names log one error each and read as 0 / false.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // The two parts of an axis, for code that multiplies levels by its frame time: the keys' smoothed
    // value and the sticks (a rate), and the pointer movement (a distance, as GetAxis reads it now).
    float GetAxisWithoutMovement(std::string_view name) const;
    float GetAxisMovement(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool Has(std::string_view name) const { return Lookup(name) != nullptr; }

private:
    struct State {
        float smoothed = 0, value = 0, raw = 0;
        float level = 0, levelValue = 0;  // raw and value without pointer movement, before dead zone and sign
        float movedSinceStep = 0;         // pointer movement gathered for the next fixed step
        float movedThisFrame = 0;
        float sign = 1, dead = 0;
        bool held = false, wasHeld = false;
    };
    static float Finish(const State& s, float v);  // dead zone and sign
    float Value(const State& s) const;
    float Raw(const State& s) const;
    const State* Lookup(std::string_view name) const;  // quiet
    const State* Find(std::string_view name) const;    // logs unknown names once
    std::vector<NamedAxisDefinition> defs_;
    std::vector<State> states_;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
