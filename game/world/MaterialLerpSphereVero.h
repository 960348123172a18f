// MaterialLerpSphereVero: a distance sphere over one renderer's own material, blended from InsideMaterial
// near the centre to OutsideMaterial at the rim (every colour and float property), ten times a second.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/DistanceSphere.h"

namespace game {

class MaterialLerpSphereVero : public DistanceSphere {
public:
    engine::Ref<engine::Renderer> TargetRenderer;
    std::shared_ptr<engine::Material> InsideMaterial;   // the near value
    std::shared_ptr<engine::Material> OutsideMaterial;  // the far value

    MaterialLerpSphereVero() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<MaterialLerpSphereVero>& t);
    static void CheckAuthoring(const MaterialLerpSphereVero& s, engine::SceneCheckReport& report);

protected:
    bool Capture() override;
    void Write(float factor) override;
};

}  // namespace game
