// The Steam service's manager; this build has no Steam, so it never reports itself initialized.
#pragma once

#include "engine/scene/component.h"

namespace game {

class SteamManager : public engine::Behaviour {
public:
    static bool Initialized() { return false; }
};

}  // namespace game
