// Gives a renderer (its own when none is set) one of the materials at random when it is created.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class RandomMaterialTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> targetRenderer;
    std::vector<std::shared_ptr<engine::Material>> materials;

    static void Describe(engine::TypeBuilder<RandomMaterialTarget>& t);
    static void CheckAuthoring(const RandomMaterialTarget& r, engine::SceneCheckReport& report);

protected:
    void Awake() override;
};

}  // namespace game
