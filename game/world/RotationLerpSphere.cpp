// RotationLerpSphere: the rotation read at each entry and the normalised blend.
#include "game/world/RotationLerpSphere.h"

namespace game {

// Turns a prop between the rotation it had at entry and TargetRotation, as the distance sphere's
// factor changes. Capture fixes both ends of the blend, and Write then rebuilds the rotation from
// them, without adding to the last step.
void RotationLerpSphere::OnStart() {
    if (engine::GameObject* go = Target.get()) InitialRotation = go->transform().localEulerAngles();
}

bool RotationLerpSphere::Capture() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return false;
    InitialRotation = t->localEulerAngles();
    // An unflagged axis gets the same angle at both ends: with only UpdateX set, a target of (45,
    // 0, 0) and a prop at (0, 90, 0) give (45, 90, 0).
    if (!UpdateX) TargetRotation.x = InitialRotation.x;
    if (!UpdateY) TargetRotation.y = InitialRotation.y;
    if (!UpdateZ) TargetRotation.z = InitialRotation.z;
    return true;
}

void RotationLerpSphere::Write(float factor) {
    // Factor 0 stands for TargetRotation and 1 for InitialRotation.
    if (engine::GameObject* go = Target.get())
        go->transform().SetLocalRotation(NlerpRotation(engine::math::Euler(TargetRotation), engine::math::Euler(InitialRotation), factor));
}

void RotationLerpSphere::CheckAuthoring(const RotationLerpSphere& s, engine::SceneCheckReport& report) { report.Require(s.Target, "Target"); }

void RotationLerpSphere::Describe(engine::TypeBuilder<RotationLerpSphere>& t) {
    ENGINE_FIELD(t, Target);
    ENGINE_FIELD(t, TargetRotation);
    ENGINE_FIELD(t, InitialRotation);
    ENGINE_FIELD(t, UpdateX);
    ENGINE_FIELD(t, UpdateY);
    ENGINE_FIELD(t, UpdateZ);
}

}  // namespace game
