// Gives a renderer one of its materials at random on its first frame (and whenever ChangeMaterial is
// called from a scene event).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class RandomMaterial : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> targetRenderer;
    std::vector<std::shared_ptr<engine::Material>> materials;

    // A material drawn uniformly over the whole list.
    void ChangeMaterial();

    static void Describe(engine::TypeBuilder<RandomMaterial>& t);
    static void CheckAuthoring(const RandomMaterial& r, engine::SceneCheckReport& report);

protected:
    void Start() override { ChangeMaterial(); }
};

}  // namespace game
