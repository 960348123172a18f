// A body held still until something tagged DesiredTag (the player) bumps it: then it falls free, and
// this component goes.
#pragma once

#include <string>

#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class SwitchKinematicOnCollision : public engine::Behaviour {
public:
    std::string DesiredTag = "Player";

    static void Describe(engine::TypeBuilder<SwitchKinematicOnCollision>& t) { ENGINE_FIELD(t, DesiredTag); }
    static void CheckAuthoring(const SwitchKinematicOnCollision& s, engine::SceneCheckReport& report);

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
