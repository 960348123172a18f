// The Xbox sign-in prompt's holder: names its popup object, and does nothing in this build.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class XboxONESignIn : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _popup;
    static void Describe(engine::TypeBuilder<XboxONESignIn>& t) { ENGINE_FIELD(t, _popup); }
};

}  // namespace game
