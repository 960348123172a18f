// The state of the input devices for the current frame: keyboard, mouse, gamepads and touch fingers.
//
// Screen positions are in pixels with the origin at the bottom-left corner of the window, y up.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {

// Held, pressed-this-frame and released-this-frame flags for N buttons.
template <size_t N>
struct ButtonSet {
    std::bitset<N> held, pressed, released;
    void Press(size_t i) {
        if (!held[i]) pressed[i] = true;
        held[i] = true;
    }
    void Release(size_t i) {
        if (held[i]) released[i] = true;
        held[i] = false;
    }
    void Set(size_t i, bool down) { down ? Press(i) : Release(i); }
    // Held now or pressed at some point of this frame (a press and release within one frame counts).
    bool down(size_t i) const { return held[i] || pressed[i]; }
    void BeginFrame() {
        pressed.reset();
        released.reset();
    }
    void ReleaseAll() {
        for (size_t i = 0; i < N; ++i) Release(i);
    }
};

struct KeyboardState {
    ButtonSet<kKeyCount> keys;
};

enum class CursorLockMode { None, Locked, Confined };

struct MouseState {
    bool present = true;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};   // movement this frame, pixels, y up
    Vec2 wheel{0, 0};   // scroll this frame, y up (away from the user) positive
    ButtonSet<kMouseButtonCount> buttons;
};

struct GamepadState {
    int id = 0;                 // unique while the program runs; never reused
    std::string name;           // hardware name as the device reports it
    std::string family;         // the controller family ("XboxOne", "PS4", "Generic"...)
    float axes[kGamepadAxisCount] = {};  // raw: sticks -1..1 (y up), triggers 0..1
    ButtonSet<kGamepadButtonCount> buttons;
    bool canRumble = true;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;           // the smallest free index when the finger went down
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};   // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

struct DeviceState {
    KeyboardState keyboard;
    MouseState mouse;
    std::vector<GamepadState> gamepads;     // in connection order
    std::vector<Touch> touches;             // fingers down, and those lifted this frame
    float screenDpi = 160.0f;

    GamepadState* FindGamepad(int id);
    const GamepadState* FindGamepad(int id) const;
    Touch* FindTouch(int fingerId);
    // Clears the per-frame parts: edges, deltas, lifted fingers; moved fingers become stationary.
    void BeginFrame();
};

}  // namespace engine
