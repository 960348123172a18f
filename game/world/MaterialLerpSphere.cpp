// MaterialLerpSphere: the first renderer's colour at entry and the blend to every renderer.
#include "game/world/MaterialLerpSphere.h"

#include "engine/core/log.h"

namespace game {

// Blends one colour over a list of renderers. Capture takes the far colour from the first renderer
// and returns false when there is none to read, while Write mixes it with the near colour prepared
// in OnStart and gives every live renderer the same result.
bool MaterialLerpSphere::Capture() {
    engine::Renderer* first = TargetRenderer.empty() ? nullptr : TargetRenderer[0].get();
    engine::Material* m = first ? first->material() : nullptr;
    if (!m) {
        engine::LogError(engine::Str("MaterialLerpSphere on \"", gameObject().path(), "\": no first renderer with a material"));
        return false;
    }
    // This has to be read before Write runs, because Write overwrites the same property and a
    // later read would return a blended colour.
    BackgroundHSB = HSBColor(m->GetColor("_Color"));
    return true;
}

void MaterialLerpSphere::Write(float factor) {
    // Factor 0 gives the near colour and factor 1 the captured one.
    UpdateColor = HSBColor::Lerp(NewBackgroundHSB, BackgroundHSB, factor).ToColor();
    for (auto& r : TargetRenderer)
        if (engine::Renderer* renderer = r.get())
            if (engine::Material* m = renderer->material()) m->SetColor("_Color", UpdateColor);
}

void MaterialLerpSphere::CheckAuthoring(const MaterialLerpSphere& s, engine::SceneCheckReport& report) {
    if (s.TargetRenderer.empty()) report.Problem("TargetRenderer", "needs at least one renderer");
    for (auto& r : s.TargetRenderer)
        if (!report.Require(r, "TargetRenderer")) break;
}

void MaterialLerpSphere::Describe(engine::TypeBuilder<MaterialLerpSphere>& t) {
    ENGINE_FIELD(t, TargetRenderer);
    ENGINE_FIELD(t, NewBackground);
    ENGINE_FIELD(t, NewBackgroundHSB);
    ENGINE_FIELD(t, BackgroundHSB);
    ENGINE_FIELD(t, UpdateColor);
}

}  // namespace game
