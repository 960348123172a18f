// A random material on creation.
#include "game/world/RandomMaterialTarget.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/world/RandomPick.h"

namespace game {

// Sets one random entry of materials as a renderer's shared material when the component awakes,
// using the assigned renderer or else the one on its own object, the two places CheckAuthoring
// also accepts.
void RandomMaterialTarget::Describe(engine::TypeBuilder<RandomMaterialTarget>& t) {
    ENGINE_FIELD(t, targetRenderer);
    ENGINE_FIELD(t, materials);
}

void RandomMaterialTarget::CheckAuthoring(const RandomMaterialTarget& r, engine::SceneCheckReport& report) {
    if (!r.targetRenderer && !r.GetComponent<engine::Renderer>())
        report.Problem("targetRenderer", "a required reference is missing (no renderer on its object either)");
    if (r.materials.empty()) report.Problem("materials", "no materials to pick from");
}

void RandomMaterialTarget::Awake() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* r = targetRenderer.get();
    if (!r || materials.empty()) {
        // With both missing, the message names the renderer, because r is what the choice tests.
        engine::LogWarning(engine::Str("RandomMaterialTarget \"", gameObject().path(), "\" has ", r ? "no materials" : "no renderer"));
        return;
    }
    // The list has entries by now, so PickRandom's null for an empty list can't come up here.
    r->SetSharedMaterial(PickRandom(materials));
}

}  // namespace game
