// ScaleLerpSphere: the authored scale, the swapped ends and the scale blend.
#include "game/world/ScaleLerpSphere.h"

namespace game {

// Scales a prop between two uniform sizes as the distance sphere's factor changes. Awake must read
// the authored size before OnStart, which may overwrite the scale and swap the two ends. Write
// takes its ends from the fields, so it works the same either way.
void ScaleLerpSphere::Awake() {
    if (engine::GameObject* go = Target.get()) InitialScale = go->transform().localScale().x;
}

void ScaleLerpSphere::OnStart() {
    if (!TargetScaleAsInitialScale) return;
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    // Must precede the swap, while TargetScale still holds the configured size. With 2 authored
    // and 0.5 configured, the prop shrinks to 0.5, then factor 1 gives 0.5 and factor 0 gives 2.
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

}  // namespace game
