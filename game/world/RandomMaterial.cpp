// A random material.
#include "game/world/RandomMaterial.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/world/RandomPick.h"

namespace game {

// Hands a renderer a material drawn from a list, and registers ChangeMaterial so that scene events
// can call it.
void RandomMaterial::Describe(engine::TypeBuilder<RandomMaterial>& t) {
    ENGINE_FIELD(t, targetRenderer);
    ENGINE_FIELD(t, materials);
    ENGINE_METHOD(t, ChangeMaterial);
}

void RandomMaterial::CheckAuthoring(const RandomMaterial& r, engine::SceneCheckReport& report) {
    report.Require(r.targetRenderer, "targetRenderer");
    if (r.materials.empty()) report.Problem("materials", "no materials to pick from");
}

void RandomMaterial::ChangeMaterial() {
    engine::Renderer* r = targetRenderer.get();
    // Either gap leaves the renderer's material unchanged; when both are missing, the warning
    // names the renderer.
    if (!r || materials.empty()) {
        engine::LogWarning(engine::Str("RandomMaterial \"", gameObject().path(), "\" has ", r ? "no materials" : "no targetRenderer"));
        return;
    }
    // Draws don't remember the last pick, so a repeated call may give the same material again.
    r->SetSharedMaterial(PickRandom(materials));
}

}  // namespace game
