// A scripted input backend for tests and headless runs: calls queue device changes, which take effect in
// the input phase of the next frame, in the order they were made.
//
//   auto& in = *engine.Get<InputModule>()->scripted();
//   in.PressKey(Key::W);
//   int pad = in.ConnectGamepad("Xbox Wireless Controller");
//   in.SetGamepadAxis(pad, GamepadAxis::LeftX, 1.0f);
//   Step();   // the frame sees W held and the gamepad connected, pushed right
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/backend.h"

namespace engine {

class ScriptedInputBackend final : public InputBackend {
public:
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetMousePosition(Vec2 position);         // the move counts as this frame's delta
    void MoveMouse(Vec2 delta);                   // adds to this frame's delta and the position
    void PressMouseButton(MouseButton button);
    void ReleaseMouseButton(MouseButton button);
    void Scroll(Vec2 wheel);
    void SetMousePresent(bool present);

    // Returns the new gamepad's id at once; the gamepad appears in the next input phase.
    int ConnectGamepad(std::string hardwareName, std::string family = "Generic", bool canRumble = true);
    void DisconnectGamepad(int id);
    void SetGamepadAxis(int id, GamepadAxis axis, float value);
    void PressGamepadButton(int id, GamepadButton button);
    void ReleaseGamepadButton(int id, GamepadButton button);

    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);

    // What the engine asked of the devices.
    struct RumbleCommand {
        int gamepadId;
        float low, high, seconds;
    };
    const std::vector<RumbleCommand>& rumbleLog() const { return rumble_; }
    void ClearRumbleLog() { rumble_.clear(); }
    CursorLockMode cursorLock() const { return cursorLock_; }
    bool cursorVisible() const { return cursorVisible_; }

    void Poll(DeviceState& state) override;
    void SetRumble(int gamepadId, float low, float high, float seconds) override;
    void ApplyCursor(CursorLockMode mode, bool visible) override;

private:
    std::vector<std::function<void(DeviceState&)>> pending_;
    std::vector<RumbleCommand> rumble_;
    int nextGamepadId_ = 0;
    CursorLockMode cursorLock_ = CursorLockMode::None;
    bool cursorVisible_ = true;
};

}  // namespace engine
