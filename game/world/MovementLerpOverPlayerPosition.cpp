// MovementLerpOverPlayerPosition: the eased position every frame.
#include "game/world/MovementLerpOverPlayerPosition.h"

namespace game {

// Moves the object between its starting place and a target according to a ratio measured by the
// base class. Start records the position before the base Start runs, and Update leaves the object
// where it is when no ratio can be measured.
void MovementLerpOverPlayerPosition::Start() {
    StartPosition = transform().position();
    PlayerGoalBlend::Start();
}

void MovementLerpOverPlayerPosition::Update() {
    float u;
    if (!MeasureRatio(u)) return;
    // Smoothstep flattens both ends: a ratio of 0.25 becomes 0.15625.
    UpdateLerp = u * u * (3 - 2 * u);
    // The target comes first, so ratio 0 stands at TargetPosition and 1 at StartPosition.
    UpdateX = engine::math::Lerp(TargetPosition.x, StartPosition.x, UpdateLerp);
    UpdateY = engine::math::Lerp(TargetPosition.y, StartPosition.y, UpdateLerp);
    UpdateZ = engine::math::Lerp(TargetPosition.z, StartPosition.z, UpdateLerp);
    transform().SetPosition({UpdateX, UpdateY, UpdateZ});
}

void MovementLerpOverPlayerPosition::Describe(engine::TypeBuilder<MovementLerpOverPlayerPosition>& t) {
    ENGINE_FIELD(t, StartPosition);
    ENGINE_FIELD(t, TargetPosition);
    ENGINE_FIELD(t, UpdateX);
    ENGINE_FIELD(t, UpdateY);
    ENGINE_FIELD(t, UpdateZ);
}

}  // namespace game
