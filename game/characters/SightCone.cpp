// The cone search.
//
// Design notes
// - The angle test is strict, as the sensors are specified: a target exactly at half the view angle
//   is outside. Directions come from normalised floats, so an angle computed for a target placed
//   exactly on the edge lands a few millionths of a degree either side of it; the last ten-thousandth
//   of a degree inside the edge therefore counts as the edge.
// - One overlap into a fixed buffer of five and at most one ray per candidate; nothing is allocated
//   once visibleTargets has grown to its largest.
#include "game/characters/SightCone.h"

#include <cmath>
#include <span>

#include "engine/physics/physics.h"

namespace game {

namespace {
constexpr double kEdgeDegrees = 1e-4;
}

bool SightCone::InsideCone(const engine::Vec3& direction) const {
    const engine::Vec3 f = transform().forward();
    const double dot = double(f.x) * direction.x + double(f.y) * direction.y + double(f.z) * direction.z;
    const double lengths = std::sqrt((double(f.x) * f.x + double(f.y) * f.y + double(f.z) * f.z) *
                                     (double(direction.x) * direction.x + double(direction.y) * direction.y +
                                      double(direction.z) * direction.z));
    if (lengths <= 0) return false;
    const double angle = std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * (180.0 / 3.14159265358979323846);
    return angle < double(viewAngle) / 2 - kEdgeDegrees;
}

void SightCone::FindVisibleTargets(bool twoD) {
    visibleTargets.clear();
    const engine::Vec3 origin = transform().position();
    const int n = twoD ? engine::Physics2D::OverlapCircleNonAlloc(engine::Vec2(origin.x, origin.y), viewRadius, candidates_, targetMask)
                       : engine::Physics::OverlapSphereNonAlloc(origin, viewRadius, candidates_, targetMask);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = candidates_[size_t(i)].get();
        if (!c) continue;
        const engine::Vec3 toTarget = c->transform().position() - origin;
        const float distance = glm::length(toTarget);
        if (distance <= 0) continue;
        const engine::Vec3 direction = toTarget / distance;
        if (!InsideCone(direction)) continue;
        const bool blocked = twoD ? bool(engine::Physics2D::Raycast(engine::Vec2(origin.x, origin.y),
                                                                     engine::Vec2(direction.x, direction.y), distance, obstacleMask))
                                  : engine::Physics::Raycast(origin, direction, distance, obstacleMask);
        if (!blocked) visibleTargets.push_back(&c->gameObject());
    }
}

engine::GameObject* SightCone::FirstTarget() const {
    return visibleTargets.empty() ? nullptr : visibleTargets.front().get();
}

}  // namespace game
