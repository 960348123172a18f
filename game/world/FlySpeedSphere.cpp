// FlySpeedSphere: its own step: beyond the rim the speed is set back to InitialSpeed on every step,
// inside Difference it is held at TargetSpeed, and between the two it blends with walkSpeed following.
#include "game/world/FlySpeedSphere.h"

#include "engine/core/log.h"

namespace game {

bool FlySpeedSphere::Capture() {
    engine::GameObject* p = Player.get();
    flyScript = p ? p->GetComponent<FlyCamera>() : nullptr;
    if (!flyScript) {
        engine::LogError(engine::Str("FlySpeedSphere on \"", gameObject().path(), "\": the player has no FlyCamera"));
        return false;
    }
    if (GetInitialSpeed) InitialSpeed = flyScript->speed;
    return true;
}

void FlySpeedSphere::StepChanges() {
    FlyCamera* fly = flyScript.get();
    if (!fly) return;
    LastFrameLerp = LerpFloat;
    UpdateDistance = DistanceToPlayer() - Difference;
    LerpFloat = UpdateDistance / InitialDistance;
    if (LerpFloat > 1) {
        LerpFloat = 1;
        fly->speed = InitialSpeed;
    } else if (LerpFloat < 0) {
        LerpFloat = 0;
        fly->speed = TargetSpeed;
        return;
    }
    LerpFloat = Ease(LerpFloat);
    if (LerpFloat == LastFrameLerp) return;
    UpdateSpeed = engine::math::Lerp(TargetSpeed, InitialSpeed, LerpFloat);
    fly->speed = UpdateSpeed;
    fly->walkSpeed = UpdateSpeed * 0.6f;
}

void FlySpeedSphere::Describe(engine::TypeBuilder<FlySpeedSphere>& t) {
    ENGINE_FIELD(t, flyScript);
    ENGINE_FIELD(t, TargetSpeed);
    ENGINE_FIELD(t, InitialSpeed);
    ENGINE_FIELD(t, GetInitialSpeed);
    ENGINE_FIELD(t, UpdateSpeed);
}

}  // namespace game
