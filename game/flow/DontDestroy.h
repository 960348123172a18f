// Detaches its object from its parent and keeps it alive across scene loads.
#pragma once

#include "engine/scene/component.h"

namespace game {

class DontDestroy : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace game
