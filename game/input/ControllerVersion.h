// The family of the controller the player used last, as the interface shows it.
#pragma once

#include <cstdint>

namespace game {

enum class ControllerVersion : int32_t {
    None = 0,
    Keyboard = 1,
    XboxONE = 2,
    PS4 = 3,
    SwitchFull = 4,
    SwitchJoycon = 5,
    Mobile = 6,
};

}  // namespace game
