// MaterialLerpSphereVero: the material blend.
#include "game/world/MaterialLerpSphereVero.h"

#include "engine/core/log.h"

namespace game {

// Blends one renderer's material between two source materials. Capture stores nothing: it only
// confirms that all three references are set, and logs an error and returns false otherwise.
bool MaterialLerpSphereVero::Capture() {
    if (TargetRenderer && InsideMaterial && OutsideMaterial) return true;
    engine::LogError(engine::Str("MaterialLerpSphereVero on \"", gameObject().path(), "\": needs its renderer and both materials"));
    return false;
}

void MaterialLerpSphereVero::Write(float factor) {
    engine::Renderer* r = TargetRenderer.get();
    // The references are tested again here because they can change after Capture succeeded.
    if (!r || !InsideMaterial || !OutsideMaterial) return;
    // Factor 0 gives InsideMaterial and 1 OutsideMaterial. The result goes into the renderer's own
    // instance, so both sources stay unchanged.
    if (engine::Material* m = r->material()) m->Lerp(*InsideMaterial, *OutsideMaterial, factor);
}

void MaterialLerpSphereVero::CheckAuthoring(const MaterialLerpSphereVero& s, engine::SceneCheckReport& report) {
    report.Require(s.TargetRenderer, "TargetRenderer");
    if (!s.InsideMaterial) report.Problem("InsideMaterial", "names no material");
    if (!s.OutsideMaterial) report.Problem("OutsideMaterial", "names no material");
}

void MaterialLerpSphereVero::Describe(engine::TypeBuilder<MaterialLerpSphereVero>& t) {
    ENGINE_FIELD(t, TargetRenderer);
    ENGINE_FIELD(t, InsideMaterial);
    ENGINE_FIELD(t, OutsideMaterial);
}

}  // namespace game
