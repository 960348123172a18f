// The rotators and one-shot set-ups.
#include "game/world/Rotators.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace game {

// Small components that change a transform. ConstantRotation, ConstantRotationY and AutoRot turn
// their own object in Update, scaled by the frame time. CopyRot follows another object in
// LateUpdate, measuring from a position stored in Start. RandomRotationAngle and
// ChangeLocalPosition act once, in Start.
void ConstantRotation::Describe(engine::TypeBuilder<ConstantRotation>& b) {
    ENGINE_FIELD(b, X);
    ENGINE_FIELD(b, Y);
    ENGINE_FIELD(b, Z);
    ENGINE_FIELD(b, Xvalue);
    ENGINE_FIELD(b, Yvalue);
    ENGINE_FIELD(b, Zvalue);
}

void ConstantRotation::Update() {
    if (engine::Time::TimeScale() == 0) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = transform();
    // Separate calls make each turn start from the result of the one before, so the order of the
    // axes matters. At 90 degrees per second and a 0.02 s frame, a call turns 1.8 degrees.
    if (X) t.Rotate({Xvalue * dt, 0, 0});
    if (Y) t.Rotate({0, Yvalue * dt, 0});
    if (Z) t.Rotate({0, 0, Zvalue * dt});
}

void ConstantRotationY::Update() { transform().Rotate({0, number * engine::Time::DeltaTime(), 0}); }

// Adds to the angles themselves, which differs from turning about the object's own axes once more
// than one angle is in play.
void AutoRot::Update() { transform().SetEulerAngles(transform().eulerAngles() + rot * engine::Time::DeltaTime()); }

void CopyRot::Describe(engine::TypeBuilder<CopyRot>& b) {
    ENGINE_FIELD(b, target);
    ENGINE_FIELD(b, transitioned);
    ENGINE_FIELD(b, targetStartPos);
}

void CopyRot::Start() {
    // Without a target the configured targetStartPos stays and serves as the reference point.
    if (engine::GameObject* go = target.get()) targetStartPos = go->transform().position();
}

void CopyRot::LateUpdate() {
    engine::GameObject* go = target.get();
    if (!go) return;
    transform().SetLocalRotation(go->transform().localRotation());
    // A world offset is written as a local position: a target that went from (5, 0, 2) to (6, 0,
    // 2) puts this object at (1, 0, 0) under its parent. Its own authored position is not added.
    if (!transitioned) transform().SetLocalPosition(go->transform().position() - targetStartPos);
}

void RandomRotationAngle::Describe(engine::TypeBuilder<RandomRotationAngle>& b) {
    ENGINE_FIELD(b, x);
    ENGINE_FIELD(b, y);
    ENGINE_FIELD(b, z);
    ENGINE_FIELD(b, X);
    ENGINE_FIELD(b, Y);
    ENGINE_FIELD(b, Z);
    ENGINE_FIELD(b, TargetRotation);
}

void RandomRotationAngle::Start() {
    const engine::Vec3 current = transform().localEulerAngles();
    // The integer range leaves out 360, which would repeat 0.
    X = x ? float(engine::Random::Range(0, 360)) : current.x;
    Y = y ? float(engine::Random::Range(0, 360)) : current.y;
    Z = z ? float(engine::Random::Range(0, 360)) : current.z;
    TargetRotation = {X, Y, Z};
    // With no axis flagged the rotation is left exactly as it was (Euler angles do not round-trip exactly).
    if (x || y || z) transform().SetLocalEulerAngles(TargetRotation);
}

void ChangeLocalPosition::Describe(engine::TypeBuilder<ChangeLocalPosition>& b) {
    ENGINE_FIELD(b, Target);
    ENGINE_FIELD(b, NewPosition);
}

void ChangeLocalPosition::Start() {
    engine::GameObject* go = Target.get();
    // There is no fallback to its own object.
    if (!go) {
        engine::LogError(engine::Str("ChangeLocalPosition on \"", gameObject().path(), "\" has no Target"));
        return;
    }
    go->transform().SetLocalPosition(NewPosition);
}

}  // namespace game
