// IPointMover: what the looping walker asks of the straight-line mover on its object.
#pragma once

#include "engine/core/math.h"

namespace game {

class IPointMover {
public:
    virtual ~IPointMover() = default;
    // Starts moving towards the point at the mover's own speed.
    virtual void MoveToPoint(const engine::Vec3& point) = 0;
    // Still on its way.
    virtual bool IsMoving() const = 0;
    // Stops where it is.
    virtual void StopMoving() = 0;
};

}  // namespace game
