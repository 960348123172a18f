// Shows the variant of a prompt that matches the controller in use: the keyboard's, a gamepad's or the
// touch screen's (the others are switched off). A variant left empty falls back to the keyboard's.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class ControllerPrompt : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> keyboard;
    engine::Ref<engine::GameObject> gamepad;
    engine::Ref<engine::GameObject> touch;

    static void Describe(engine::TypeBuilder<ControllerPrompt>& t) {
        ENGINE_FIELD(t, keyboard);
        ENGINE_FIELD(t, gamepad);
        ENGINE_FIELD(t, touch);
    }

protected:
    void Awake() override { Update(); }
    void Update() override;
};

}  // namespace game
