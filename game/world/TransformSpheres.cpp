// Distance spheres over positions, rotations and scales.
#include "game/world/TransformSpheres.h"

#include "engine/core/log.h"

namespace game {

// Blends a target's position, rotation or scale by a factor, where Write(0) gives the near value
// and Write(1) the far one. The authored pose is read in OnStart or Awake before anything
// overwrites it, because it serves as one end of the blend. Capture, where overridden, returns
// false when there is no target transform. Each Write looks the target up again and leaves the
// pose alone when it is gone.
void PositionLerpSphere::OnStart() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    const engine::Vec3 p = t->localPosition();
    if (TargetPositionAsStart) {
        // p was read before this jump, so the authored place survives as the new near value. With
        // x authored at 4 and TargetPosition.x at 10, the object jumps to 10, then
        // InitialPosition.x is 10 and TargetPosition.x is 4.
        t->SetLocalPosition(TargetPosition);
        InitialPosition = TargetPosition;
        TargetPosition = p;
    } else {
        InitialPosition = p;
    }
    // Equal values at both ends keep an unflagged axis constant for any factor. This has to follow
    // the exchange above, which decides what InitialPosition holds.
    if (!UpdateX) TargetPosition.x = InitialPosition.x;
    if (!UpdateY) TargetPosition.y = InitialPosition.y;
    if (!UpdateZ) TargetPosition.z = InitialPosition.z;
}

// Keeps the ends fixed by OnStart instead of reading the pose again, so a later entry blends
// between the same two places.
bool PositionLerpSphere::Capture() {
    if (!TargetTransform(Target)) return false;
    isMoving = true;
    return true;
}

void PositionLerpSphere::Write(float factor) {
    // With near x 2, far x 10 and factor 0.25, x becomes 4.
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

void RotationLerpSphere::OnStart() {
    if (engine::GameObject* go = Target.get()) InitialRotation = go->transform().localEulerAngles();
}

bool RotationLerpSphere::Capture() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return false;
    // The far end is read anew from the current rotation, so a target left partly turned blends
    // from there at the next entry. Unflagged axes then copy this fresh angle into TargetRotation,
    // replacing the configured one.
    InitialRotation = t->localEulerAngles();
    if (!UpdateX) TargetRotation.x = InitialRotation.x;
    if (!UpdateY) TargetRotation.y = InitialRotation.y;
    if (!UpdateZ) TargetRotation.z = InitialRotation.z;
    return true;
}

void RotationLerpSphere::Write(float factor) {
    // Both Euler triples become rotations before blending, so the three angles are not
    // interpolated one by one.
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

void ScaleLerpSphere::Awake() {
    // Only x is kept because the blend is uniform: Write puts one number on all three axes.
    if (engine::GameObject* go = Target.get()) InitialScale = go->transform().localScale().x;
}

void ScaleLerpSphere::OnStart() {
    if (!TargetScaleAsInitialScale) return;
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    // Must come before the swap, while TargetScale is still the configured size. Authored 1 and
    // configured 3 show 3 at once, then give near 1 and far 3.
    t->SetLocalScale(engine::Vec3(TargetScale));
    std::swap(TargetScale, InitialScale);  // near: the authored size, far: TargetScale
}

void ScaleLerpSphere::Write(float factor) {
    UpdateScale = engine::math::Lerp(TargetScale, InitialScale, factor);
    if (engine::GameObject* go = Target.get()) go->transform().SetLocalScale(engine::Vec3(UpdateScale));
}

void ScaleLerpSphere::CheckAuthoring(const ScaleLerpSphere& s, engine::SceneCheckReport& report) { report.Require(s.Target, "Target"); }

void ScaleLerpSphere::Describe(engine::TypeBuilder<ScaleLerpSphere>& t) {
    ENGINE_FIELD(t, Target);
    ENGINE_FIELD(t, TargetScale);
    ENGINE_FIELD(t, InitialScale);
    ENGINE_FIELD(t, TargetScaleAsInitialScale);
    ENGINE_FIELD(t, UpdateScale);
}

void FalsePerspective::OnStart() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    // Size and height are read before the scale is replaced by DistantScale below.
    InsideScale = t->localScale().x;
    InsideHeight = t->localPosition().y;
    t->SetLocalScale(engine::Vec3(DistantScale));
}

void FalsePerspective::Write(float factor) {
    // InsideScale 1, DistantScale 0.5 and factor 0.5 give 0.75.
    UpdateScale = engine::math::Lerp(InsideScale, DistantScale, factor);
    UpdateHeight = engine::math::Lerp(InsideHeight, DistantHeight, factor);
    if (engine::GameObject* go = Target.get()) go->transform().SetLocalScale(engine::Vec3(UpdateScale));
}

// The shell runs from where the player comes in down to MinDistance: the trigger must reach beyond it.
void FalsePerspective::CheckShell(engine::SceneCheckReport& report) const {
    const auto* sphere = report.gameObject().GetComponent<engine::SphereCollider>();
    // Equality is a problem too: radius 10 with MinDistance 10 leaves no distance to blend over.
    // An object without a sphere collider skips this test, and the next one accepts any collider.
    if (sphere && !(sphere->radius > MinDistance)) report.Problem("MinDistance", "the blending shell is not positive (MinDistance reaches the sphere's radius)");
    if (!report.gameObject().GetComponent<engine::Collider>()) report.Problem("", "needs a trigger collider on its object");
}

void FalsePerspective::CheckAuthoring(const FalsePerspective& s, engine::SceneCheckReport& report) { report.Require(s.Target, "Target"); }

void FalsePerspective::Describe(engine::TypeBuilder<FalsePerspective>& t) {
    ENGINE_FIELD(t, Target);
    ENGINE_FIELD(t, InsideScale);
    ENGINE_FIELD(t, DistantScale);
    ENGINE_FIELD(t, MinDistance);
    ENGINE_FIELD(t, UpdateScale);
    ENGINE_FIELD(t, DistantHeight);
    ENGINE_FIELD(t, InsideHeight);
    ENGINE_FIELD(t, UpdateHeight);
}

}  // namespace game
