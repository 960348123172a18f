// The user-selection panel, which this configuration does not have: the component removes its own object.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class UserSelector : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _userpic;
    engine::Ref<engine::GameObject> _username;
    engine::Ref<engine::GameObject> _parentCanvas;
    int _player = 0;

    static void Describe(engine::TypeBuilder<UserSelector>& t);

protected:
    void Awake() override;
};

}  // namespace game
