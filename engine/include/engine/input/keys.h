// Names of the physical inputs: keyboard keys, mouse buttons and axes, gamepad buttons and axes.
//
// Data files (named axes, controller maps) name them with the texts of the *Name functions below.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : uint16_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, CapsLock,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Home, End, PageUp, PageDown, Insert, Delete,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    Count
};

enum class MouseButton : uint8_t { Left = 0, Right, Middle, X1, X2, Count };
// Mouse axes as controller elements: movement this frame (pixels, y up) and the wheel (y, up positive).
enum class MouseAxis : uint8_t { X = 0, Y, Wheel, Count };

// Gamepad elements in the standard layout (SDL's game-controller layout). Stick y is up-positive.
enum class GamepadAxis : uint8_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton : uint8_t {
    South = 0, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

inline constexpr int kKeyCount = int(Key::Count);
inline constexpr int kMouseButtonCount = int(MouseButton::Count);
inline constexpr int kMouseAxisCount = int(MouseAxis::Count);
inline constexpr int kGamepadAxisCount = int(GamepadAxis::Count);
inline constexpr int kGamepadButtonCount = int(GamepadButton::Count);

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
std::string_view MouseButtonName(MouseButton b);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
std::string_view MouseAxisName(MouseAxis a);
std::optional<MouseAxis> MouseAxisFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis a);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton b);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace engine
