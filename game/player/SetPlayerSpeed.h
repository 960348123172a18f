// A scene's walking speed for the player, applied once when the scene starts.
#pragma once

#include "engine/scene/component.h"

namespace game {

class SetPlayerSpeed : public engine::Behaviour {
public:
    float Speed = 5;
    void Start() override;
    static void Describe(engine::TypeBuilder<SetPlayerSpeed>& t) { ENGINE_FIELD(t, Speed); }
};

}  // namespace game
