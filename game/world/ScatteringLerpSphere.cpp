// ScatteringLerpSphere: finding the effect, the captured intensity, its blend and its return.
#include "game/world/ScatteringLerpSphere.h"

namespace game {

void ScatteringLerpSphere::Awake() {
    if (!TargetScattering) TargetScattering = engine::FindObjectOfType<IScatteringEffect>();
    if (auto* s = TargetScattering.get()) InitialValue = s->intensity();
}

// An effect on an object activated after this one is found once the whole scene is up.
void ScatteringLerpSphere::OnStart() {
    if (TargetScattering) return;
    TargetScattering = engine::FindObjectOfType<IScatteringEffect>();
    if (auto* s = TargetScattering.get()) InitialValue = s->intensity();
}

bool ScatteringLerpSphere::Capture() {
    IScatteringEffect* s = TargetScattering.get();
    if (!s) {
        Missing("scattering image effect");
        return false;
    }
    InitialValue = s->intensity();
    return true;
}

void ScatteringLerpSphere::Write(float factor) {
    UpdateValue = engine::math::Lerp(TargetValue, InitialValue, factor);
    if (auto* s = TargetScattering.get()) s->SetIntensity(UpdateValue);
}

void ScatteringLerpSphere::OnExit() {
    if (auto* s = TargetScattering.get()) s->SetIntensity(InitialValue);
}

void ScatteringLerpSphere::Describe(engine::TypeBuilder<ScatteringLerpSphere>& t) {
    ENGINE_FIELD(t, TargetScattering);
    ENGINE_FIELD(t, TargetValue);
    ENGINE_FIELD(t, InitialValue);
    ENGINE_FIELD(t, UpdateValue);
}

}  // namespace game
