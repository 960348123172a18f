// The area's marker lists.
#include "game/characters/NavArea.h"

#include <algorithm>

namespace game {

// Rebuilds both lists from the direct children, then removes the exits from WayPoints, leaving
// them only in WayPointsWithExits.
void NavArea::Awake() {
    WayPoints.clear();
    WayPointsWithExits.clear();
    for (engine::Transform* child : transform().children()) {
        WayPoints.push_back(&child->gameObject());
        WayPointsWithExits.push_back(&child->gameObject());
    }
    for (auto& exit : ExitWaypoint) std::erase(WayPoints, exit);
}

}  // namespace game
