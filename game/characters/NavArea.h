// A navigation area: its direct children are its markers; the exits among them lead back to the grid.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class NavArea : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ExitWaypoint;        // the exits, set in the scene
    std::vector<engine::Ref<engine::GameObject>> WayPoints;           // interior markers
    std::vector<engine::Ref<engine::GameObject>> WayPointsWithExits;  // every marker

    static void Describe(engine::TypeBuilder<NavArea>& t) { ENGINE_FIELD(t, ExitWaypoint); }

protected:
    void Awake() override;
};

}  // namespace game
