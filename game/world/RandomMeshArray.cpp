// A random mesh on creation.
#include "game/world/RandomMeshArray.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/world/RandomPick.h"

namespace game {

// Puts a random entry of meshes into a mesh filter when the component awakes, using the assigned
// filter or else the one on its own object, the two places CheckAuthoring also accepts.
void RandomMeshArray::Describe(engine::TypeBuilder<RandomMeshArray>& t) {
    ENGINE_FIELD(t, targetRenderer);
    ENGINE_FIELD(t, meshes);
}

void RandomMeshArray::CheckAuthoring(const RandomMeshArray& r, engine::SceneCheckReport& report) {
    if (!r.targetRenderer && !r.GetComponent<engine::MeshFilter>())
        report.Problem("targetRenderer", "a required reference is missing (no mesh filter on its object either)");
    if (r.meshes.empty()) report.Problem("meshes", "no meshes to pick from");
}

void RandomMeshArray::Awake() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::MeshFilter>();
    engine::MeshFilter* f = targetRenderer.get();
    // Either gap leaves the filter with the mesh it already had.
    if (!f || meshes.empty()) {
        engine::LogWarning(engine::Str("RandomMeshArray \"", gameObject().path(), "\" has ", f ? "no meshes" : "no mesh filter"));
        return;
    }
    // With three meshes the index drawn is 0, 1 or 2.
    f->mesh = PickRandom(meshes);
}

}  // namespace game
