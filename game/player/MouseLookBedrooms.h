// The ghost camera of the bedrooms: looks and flies as GhostLook does, but runs while the game is paused
// too, and locks and hides the system cursor itself every frame.
#pragma once

#include "game/player/GhostLook.h"

namespace game {

class MouseLookBedrooms : public GhostLook {
public:
    void Transition(engine::Rigidbody* rb) { GhostLook::Transition(rb); }
    static void Describe(engine::TypeBuilder<MouseLookBedrooms>& t) { DescribeGhost(t); }

protected:
    bool BeginFrame() override;
};

}  // namespace game
