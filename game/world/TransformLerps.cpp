// The transform blends.
#include "game/world/TransformLerps.h"

#include "engine/core/time.h"
#include "game/world/TimedBlend.h"

namespace game {

// PositionLerpOverTime.

void PositionLerpOverTime::Describe(engine::TypeBuilder<PositionLerpOverTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, Target);
    ENGINE_FIELD(b, TargetPosition);
    ENGINE_FIELD(b, InitialPosition);
    ENGINE_FIELD(b, UpdateX);
    ENGINE_FIELD(b, UpdateY);
    ENGINE_FIELD(b, UpdateZ);
    ENGINE_FIELD(b, TargetPositionAsStart);
}

void PositionLerpOverTime::Awake() {
    if (!Target) Target = &gameObject();
}

void PositionLerpOverTime::OnEnable() {
    // Ends a blend left from an earlier enable, so that two routines do not write the same
    // position.
    StopAllRoutines();
    if (engine::GameObject* go = Target.get()) {
        engine::Transform& tr = go->transform();
        const engine::Vec3 p = tr.localPosition();
        // Here the blend runs backwards: the object jumps to TargetPosition at once and travels to
        // where it stood. Both position fields are overwritten.
        if (TargetPositionAsStart) {
            tr.SetLocalPosition(TargetPosition);
            InitialPosition = TargetPosition;
            TargetPosition = p;
        } else {
            InitialPosition = p;
        }
        // An axis that must not move gets the same start and end. From (1, 2, 3) to (4, 5, 6) with
        // UpdateY off, the end becomes (4, 2, 6).
        if (!UpdateX) TargetPosition.x = InitialPosition.x;
        if (!UpdateY) TargetPosition.y = InitialPosition.y;
        if (!UpdateZ) TargetPosition.z = InitialPosition.z;
    }
    StartRoutine(LerpPosition(), "LerpPosition");
}

engine::Routine PositionLerpOverTime::LerpPosition() {
    float elapsed = 0;
    while (true) {
        engine::GameObject* go = Target.get();
        if (!go) {
            LogMissingTarget(*this, "PositionLerpOverTime");
            co_return;
        }
        elapsed = Advance(elapsed, engine::Time::DeltaTime(), Seconds);
        // With Seconds 2 and 0.5 elapsed, x is 0.25 and the factor 0.0625 × 2.5 = 0.15625.
        LerpFloat = EasedFactor(elapsed, Seconds);
        // Advance caps elapsed at Seconds, so the factor does reach 1. The target itself is then
        // written, free of rounding, and a duration of zero or less ends here on the first pass.
        if (LerpFloat >= 1) {
            go->transform().SetLocalPosition(TargetPosition);
            co_return;
        }
        go->transform().SetLocalPosition(engine::math::Lerp(InitialPosition, TargetPosition, LerpFloat));
        co_await engine::NextFrame();
    }
}

// RotationLerpTime.

void RotationLerpTime::Describe(engine::TypeBuilder<RotationLerpTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, LastFrameLerp);
    ENGINE_FIELD(b, Target);
    ENGINE_FIELD(b, InitialRotation);
    ENGINE_FIELD(b, TargetRotation);
    ENGINE_FIELD(b, OverrideInitialRotation);
}

void RotationLerpTime::Awake() {
    if (!Target) Target = &gameObject();
}

void RotationLerpTime::Start() {
    t = 0;
    if (engine::GameObject* go = Target.get()) {
        // InitialRotation is either imposed on the target or read from it, and must be settled
        // before the routine starts, which converts it once.
        if (OverrideInitialRotation) go->transform().SetLocalEulerAngles(InitialRotation);
        else InitialRotation = go->transform().localEulerAngles();
    }
    StartRoutine(Lerp(), "Lerp");
}

engine::Routine RotationLerpTime::Lerp() {
    const engine::Quat from = engine::math::Euler(InitialRotation), to = engine::math::Euler(TargetRotation);
    while (true) {
        engine::GameObject* go = Target.get();
        if (!go) {
            LogMissingTarget(*this, "RotationLerpTime");
            co_return;
        }
        t = Advance(t, engine::Time::DeltaTime(), Seconds);
        LerpFloat = EasedFactor(t, Seconds);
        if (LerpFloat >= 1) {
            LerpFloat = 1;
            go->transform().SetLocalRotation(to);
            co_return;
        }
        // When time stands still the factor does not change and the write is skipped, so a
        // rotation set elsewhere is kept for that frame.
        if (LerpFloat != LastFrameLerp) go->transform().SetLocalRotation(Nlerp(from, to, LerpFloat));
        LastFrameLerp = LerpFloat;
        co_await engine::NextFrame();
    }
}

// ScaleOverTime.

void ScaleOverTime::Describe(engine::TypeBuilder<ScaleOverTime>& b) {
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, t);
    ENGINE_FIELD(b, LerpFloat);
    ENGINE_FIELD(b, target);
    ENGINE_FIELD(b, GetStartScaleFromTarget);
    ENGINE_FIELD(b, startScale);
    ENGINE_FIELD(b, endScale);
    ENGINE_FIELD(b, updateScale);
}

void ScaleOverTime::Awake() {
    if (!target) target = &gameObject();
    // A duration of exactly zero is settled here. A negative one goes on to Fade, where
    // EasedFactor gives 1 on the first pass.
    if (Seconds == 0) {
        if (engine::GameObject* go = target.get()) go->transform().SetLocalScale(endScale);
        SetEnabled(false);
    }
}

void ScaleOverTime::OnEnable() {
    StopAllRoutines();
    t = 0;
    if (engine::GameObject* go = target.get()) {
        // Read afresh at each enable, so a blend interrupted midway continues from the scale it
        // had reached, over the full Seconds again.
        if (GetStartScaleFromTarget) startScale = go->transform().localScale();
        else go->transform().SetLocalScale(startScale);
    }
    StartRoutine(Fade(), "Fade");
}

engine::Routine ScaleOverTime::Fade() {
    while (true) {
        engine::GameObject* go = target.get();
        if (!go) {
            LogMissingTarget(*this, "ScaleOverTime");
            co_return;
        }
        t = Advance(t, engine::Time::DeltaTime(), Seconds);
        LerpFloat = EasedFactor(t, Seconds);
        updateScale = engine::math::Lerp(startScale, endScale, LerpFloat);
        // The last write uses endScale itself, so the final scale carries no rounding from the
        // blend.
        go->transform().SetLocalScale(LerpFloat >= 1 ? endScale : updateScale);
        if (LerpFloat >= 1) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace game
