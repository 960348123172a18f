// A marker inside a navigation area that leads back to the grid: an enemy leaving through it turns
// to its first heading and walks on with its agent off.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class ExitWaypoint : public engine::Behaviour {
public:
    bool Up = false, Right = false, Down = false, Left = false;
    std::vector<float> Rotations;

    static void Describe(engine::TypeBuilder<ExitWaypoint>& t);
    // An exit must name the way back to the grid.
    static void CheckAuthoring(const ExitWaypoint& w, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
