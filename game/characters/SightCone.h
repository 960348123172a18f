// The sight-cone search shared by the characters' sensors: targets within a radius, strictly inside
// half the view angle of the sensor's facing (a true cone, so targets far above or below are outside),
// with nothing on the obstacle layers between.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"

namespace game {

class SightCone : public engine::Behaviour {
public:
    static constexpr int kMaxCandidates = 5;  // colliders examined per search

    float viewRadius = 10;                   // units
    float viewAngle = 90;                    // full opening, degrees
    engine::LayerMask targetMask = engine::LayerMask::Nothing();
    engine::LayerMask obstacleMask = engine::LayerMask::Nothing();
    std::vector<engine::Ref<engine::GameObject>> visibleTargets;  // seen by the last search, in order found
    float updateDelay = 0.2f;                // seconds between searches

    // One search (FindVisibleTargets): fills visibleTargets. With twoD, the overlap is a circle in the
    // x-y plane and the obstacle test a ray along the direction's x and y.
    void FindVisibleTargets(bool twoD = false);
    // True when the unit direction lies strictly inside the cone around the sensor's facing.
    bool InsideCone(const engine::Vec3& direction) const;
    // The first visible target that still exists, or null.
    engine::GameObject* FirstTarget() const;

    template <class T>
    static void DescribeSight(engine::TypeBuilder<T>& t) {
        ENGINE_FIELD(t, viewRadius);
        ENGINE_FIELD(t, viewAngle);
        ENGINE_FIELD(t, targetMask);
        ENGINE_FIELD(t, obstacleMask);
        ENGINE_FIELD(t, updateDelay);
    }

private:
    std::array<engine::Ref<engine::Collider>, kMaxCandidates> candidates_;
};

}  // namespace game
