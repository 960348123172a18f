// Goes home: in its first active frame asks the game manager for the home scene.
#pragma once

#include "engine/scene/component.h"

namespace game {

class LoadHome : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
