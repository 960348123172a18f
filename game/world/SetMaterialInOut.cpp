// SetMaterialInOut: entry and exit.
#include "game/world/SetMaterialInOut.h"

namespace game {

// Swaps the shared material of one renderer as a collider with the wanted tag crosses the trigger.
// Nothing is assigned before the first crossing, and the material found at entry is not
// remembered, so leaving gives OutsideMaterial whatever was there before.
void SetMaterialInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::Renderer* r = TargetRenderer.get()) r->SetSharedMaterial(InsideMaterial);
    else Missing("TargetRenderer");
}

void SetMaterialInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::Renderer* r = TargetRenderer.get()) r->SetSharedMaterial(OutsideMaterial);
    else Missing("TargetRenderer");
}

void SetMaterialInOut::CheckAuthoring(const SetMaterialInOut& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetRenderer, "TargetRenderer");
    // The materials are shared pointers and not scene references, so they are tested by hand here.
    if (!c.InsideMaterial) report.Problem("InsideMaterial", "names no material");
    if (!c.OutsideMaterial) report.Problem("OutsideMaterial", "names no material");
}

void SetMaterialInOut::Describe(engine::TypeBuilder<SetMaterialInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, TargetRenderer);
    ENGINE_FIELD(t, InsideMaterial);
    ENGINE_FIELD(t, OutsideMaterial);
}

}  // namespace game
