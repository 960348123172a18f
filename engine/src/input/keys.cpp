// Text names of keys, buttons and axes, as the data files write them.
#include "engine/input/keys.h"

#include <array>

namespace engine {
namespace {

// Maps enum values of keys, buttons and axes to their text names and back, through one table per
// enum. The enum value is the index into its table, so the order of names must match the order of
// the enum: index 1 is "A", 26 is "Z" and 27 is "Alpha0". All the public functions go through
// Lookup or NameOf. Input recordings and axis files use these names, so renaming one makes
// existing files that contain it unreadable.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab", "CapsLock",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash",
    "Backslash", "BackQuote",
};
constexpr std::array<std::string_view, kMouseButtonCount> kMouseButtonNames = {"Left", "Right", "Middle", "X1", "X2"};
constexpr std::array<std::string_view, kMouseAxisCount> kMouseAxisNames = {"X", "Y", "Wheel"};
constexpr std::array<std::string_view, kGamepadAxisCount> kGamepadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, kGamepadButtonCount> kGamepadButtonNames = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

// A table with too few names still compiles, as the missing entries at the end become empty views;
// this catches that case. It does not notice two names in the wrong order.
static_assert(!kKeyNames.back().empty(), "one name per key");

// Compares whole names with case, so "space" does not find "Space". first lets a caller leave out
// entries at the start of the table.
template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name, size_t first = 0) {
    for (size_t i = first; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}
// A value outside the table gives "?", which is not in any of the tables and so does not turn back
// into a value.
template <class E, size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E e) {
    size_t i = size_t(e);
    return i < N ? names[i] : std::string_view("?");
}

}  // namespace

std::string_view KeyName(Key key) { return NameOf(kKeyNames, key); }
// Starts at 1 so that "None" is refused like an unknown name and cannot be bound or replayed as a
// key.
std::optional<Key> KeyFromName(std::string_view name) { return Lookup<Key>(kKeyNames, name, 1); }
std::string_view MouseButtonName(MouseButton b) { return NameOf(kMouseButtonNames, b); }
std::optional<MouseButton> MouseButtonFromName(std::string_view name) { return Lookup<MouseButton>(kMouseButtonNames, name); }
std::string_view MouseAxisName(MouseAxis a) { return NameOf(kMouseAxisNames, a); }
std::optional<MouseAxis> MouseAxisFromName(std::string_view name) { return Lookup<MouseAxis>(kMouseAxisNames, name); }
std::string_view GamepadAxisName(GamepadAxis a) { return NameOf(kGamepadAxisNames, a); }
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) { return Lookup<GamepadAxis>(kGamepadAxisNames, name); }
std::string_view GamepadButtonName(GamepadButton b) { return NameOf(kGamepadButtonNames, b); }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Lookup<GamepadButton>(kGamepadButtonNames, name);
}

}  // namespace engine
