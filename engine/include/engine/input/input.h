// Static access to input for game code: keys, mouse, touches, the named axes, the input players.
//
//   if (engine::Input::GetKeyDown(engine::Key::End)) ...
//   float h = engine::Input::GetAxis("Horizontal");
//   if (engine::Input::GetPlayer(0)->GetButtonDown(16)) ...   // game player, pause action
// Without an input module every read is 0 / false and GetPlayer is null.
#pragma once

#include <string_view>
#include <vector>

#include "engine/input/devices.h"
#include "engine/input/input_mapping.h"

namespace engine {

class InputModule;

struct Input {
    static InputModule* Module();
    static InputMapping* Mapping();
    static InputPlayer* GetPlayer(int id);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    static Vec2 MouseScrollDelta();
    static bool MousePresent();

    // Named axes and buttons ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Hover", "Jump", "Fire2").
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // An axis in its two parts (see NamedAxes): levels (keys, sticks) and pointer movement.
    static float GetAxisWithoutMovement(std::string_view name);
    static float GetAxisMovement(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int TouchCount();
    static Touch GetTouch(int index);
    static float ScreenDpi();
};

struct Cursor {
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
