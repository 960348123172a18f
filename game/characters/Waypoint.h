// Grid junctions: the headings an enemy may take there, and the player's trail (for a few seconds
// after the player walks on, enemies reaching the junction take the way the player went).
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_check.h"

namespace game {

class Waypoint : public engine::Behaviour {
public:
    bool Up = false, Right = false, Down = false, Left = false;  // open directions
    std::vector<float> Rotations;  // headings of the open directions, built when created
    bool ForceRotation = false;    // a trail mark is set
    float ForcedRotation = 0;      // the heading the player took
    float WaitSeconds = 3;         // how long a trail mark lasts
    engine::LayerMask CheckTheseLayers;  // what the trail rays see
    int TargetLayer = 11;          // the player's layer

    static void Describe(engine::TypeBuilder<Waypoint>& t);
    // A junction must open somewhere: an enemy reaching it has nothing to choose from otherwise.
    static void CheckAuthoring(const Waypoint& w, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine TrailMark(float heading);
};

}  // namespace game
