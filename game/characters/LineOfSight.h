// A bare sight cone: searches every 0.2 s (the first after 0.2 s) and keeps visibleTargets up to date
// for others to read; with Use2DPhysics the search works in the x-y plane.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "game/characters/SightCone.h"

namespace game {

class LineOfSight : public SightCone {
public:
    bool Use2DPhysics = false;

    // Does nothing (the sensor has no visible cone).
    void SetMaterial(const std::shared_ptr<engine::Material>&) {}

    static void Describe(engine::TypeBuilder<LineOfSight>& t) {
        DescribeSight(t);
        ENGINE_FIELD(t, Use2DPhysics);
    }

protected:
    void OnEnable() override;

private:
    engine::Routine Search();
};

}  // namespace game
