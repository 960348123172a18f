// A marker inside a navigation area that leads back to the grid: an enemy leaving through it turns
// to its first heading and walks on with its agent off.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class ExitWaypoint : public engine::Behaviour {
public:
    bool Up = false, Right = false, Down = false, Left = false;
    std::vector<float> Rotations;

    static void Describe(engine::TypeBuilder<ExitWaypoint>& t);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
