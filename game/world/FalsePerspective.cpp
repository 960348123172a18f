// FalsePerspective: the shrink at start, the scale blend and its shell rule.
#include "game/world/FalsePerspective.h"

namespace game {

void FalsePerspective::OnStart() {
    engine::Transform* t = TargetTransform(Target);
    if (!t) return;
    InsideScale = t->localScale().x;
    InsideHeight = t->localPosition().y;
    t->SetLocalScale(engine::Vec3(DistantScale));
}

void FalsePerspective::Write(float factor) {
    UpdateScale = engine::math::Lerp(InsideScale, DistantScale, factor);
    UpdateHeight = engine::math::Lerp(InsideHeight, DistantHeight, factor);
    if (engine::GameObject* go = Target.get()) go->transform().SetLocalScale(engine::Vec3(UpdateScale));
}

// The shell runs from where the player comes in down to MinDistance: the trigger must reach beyond it.
void FalsePerspective::CheckShell(engine::SceneCheckReport& report) const {
    const auto* sphere = report.gameObject().GetComponent<engine::SphereCollider>();
    if (sphere && !(sphere->radius > MinDistance))
        report.Problem("MinDistance", "the blending shell is not positive (MinDistance reaches the sphere's radius)");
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
