// PositionLerpSphere: the ends set when it starts and the position blend.
#include "game/world/PositionLerpSphere.h"

namespace game {

// Blends a prop's local position between TargetPosition at factor 0 and InitialPosition at factor
// 1. OnStart fixes both ends once, Write turns a factor into a position, and Capture refuses when
// the target is missing.
void PositionLerpSphere::OnStart() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    const engine::Vec3 p = t->localPosition();
    // Swaps the ends: a prop authored at y 0 with TargetPosition y 3 is put at 3, then has 3 as
    // its far value and 0 as its near one. InitialPosition must take TargetPosition before that is
    // overwritten.
    if (TargetPositionAsStart) {
        t->SetLocalPosition(TargetPosition);
        InitialPosition = TargetPosition;
        TargetPosition = p;
    } else {
        InitialPosition = p;
    }
    // Equal ends hold an unflagged axis still, whatever the factor. This follows the swap so that
    // it works on the final ends.
    if (!UpdateX) TargetPosition.x = InitialPosition.x;
    if (!UpdateY) TargetPosition.y = InitialPosition.y;
    if (!UpdateZ) TargetPosition.z = InitialPosition.z;
}

bool PositionLerpSphere::Capture() {
    if (!TargetTransform(Target)) return false;
    isMoving = true;
    return true;
}

void PositionLerpSphere::Write(float factor) {
    UpdatePosition = engine::Vec3(engine::math::Lerp(TargetPosition.x, InitialPosition.x, factor),
                                  engine::math::Lerp(TargetPosition.y, InitialPosition.y, factor),
                                  engine::math::Lerp(TargetPosition.z, InitialPosition.z, factor));
    if (engine::GameObject* go = Target.get()) go->transform().SetLocalPosition(UpdatePosition);
}

void PositionLerpSphere::CheckAuthoring(const PositionLerpSphere& s, engine::SceneCheckReport& report) { report.Require(s.Target, "Target"); }

void PositionLerpSphere::Describe(engine::TypeBuilder<PositionLerpSphere>& t) {
    ENGINE_FIELD(t, Target);
    ENGINE_FIELD(t, TargetPosition);
    ENGINE_FIELD(t, InitialPosition);
    ENGINE_FIELD(t, TargetPositionAsStart);
    ENGINE_FIELD(t, UpdateX);
    ENGINE_FIELD(t, UpdateY);
    ENGINE_FIELD(t, UpdateZ);
    ENGINE_FIELD(t, UpdatePosition);
    ENGINE_FIELD(t, isMoving);
}

}  // namespace game
