// What the player components read: the game input player's actions, the last controller's family and
// the look-sensitivity option. Every read is neutral (0, false, 1) when its source does not exist.
#pragma once

#include "game/input/ControllerVersion.h"

namespace game::player_input {

// Action ids of the game input player.
inline constexpr int kMoveHorizontal = 11;
inline constexpr int kMoveVertical = 12;
inline constexpr int kLookVertical = 13;
inline constexpr int kLookHorizontal = 14;
inline constexpr int kRun = 15;

float Raw(int action);
float Axis(int action);
bool Button(int action);
ControllerVersion LastControllerVersion();
// Keyboard and mouse, or touch (as opposed to a gamepad).
bool KeyboardOrTouch();
// The game manager's look-sensitivity option (a plain factor, 1 without a game manager).
float SensitivityOption();

}  // namespace game::player_input
