// Gives a mesh filter (its own when none is set) one of the meshes at random when it is created.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class RandomMeshArray : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> targetRenderer;  // the mesh filter that gets the mesh
    std::vector<std::shared_ptr<engine::Mesh>> meshes;

    static void Describe(engine::TypeBuilder<RandomMeshArray>& t);
    static void CheckAuthoring(const RandomMeshArray& r, engine::SceneCheckReport& report);

protected:
    void Awake() override;
};

}  // namespace game
