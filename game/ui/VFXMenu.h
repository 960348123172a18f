// The main menu's controller. This first version uncovers the home scene when it starts and gives the
// pointer back; the tabs, level panels and options come with the main-menu work.
#pragma once

#include "engine/scene/component.h"

namespace game {

class VFXMenu : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
