// Short access for every component to the controller manager, the game input player and the screen class.
#pragma once

#include "game/flow/Platform.h"

namespace engine {
class InputPlayer;
}

namespace game {

class ControllerManager;

struct G {
    static game::ControllerManager* ControllerManager();
    static engine::InputPlayer* PlayerGame();
    static game::AspectRatio AspectRatio();
};

}  // namespace game
