// Where device input comes from: SDL on a real device, a script in tests and headless runs.
#pragma once

#include "engine/input/devices.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Applies the device changes since the last call to state. Called once per frame in the input phase,
    // after state.BeginFrame().
    virtual void Poll(DeviceState& state) = 0;
    // Drives the two rumble motors of a gamepad (0..1 each) for the given time; 0, 0 stops them.
    virtual void SetRumble(int gamepadId, float lowFrequency, float highFrequency, float seconds) = 0;
    virtual void ApplyCursor(CursorLockMode mode, bool visible) = 0;
};

}  // namespace engine
