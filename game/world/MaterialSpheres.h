// Distance spheres over materials, always on the renderers' own material instances:
//   MaterialLerpSphere      "_Color" of every renderer in TargetRenderer (HSB blend, every frame)
//   MaterialLerpSphereVero  one renderer's material, blended from InsideMaterial to OutsideMaterial
//                           (every colour and float property; ten times a second)
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/DistanceSphere.h"
#include "game/world/HSBColor.h"

namespace game {

class MaterialLerpSphere : public DistanceSphere {
public:
    std::vector<engine::Ref<engine::Renderer>> TargetRenderer;  // the first one's colour is the far value
    engine::Color NewBackground = engine::Color::White();      // the near value
    HSBColor NewBackgroundHSB;
    HSBColor BackgroundHSB;  // "_Color" of the first renderer at entry
    engine::Color UpdateColor;

    MaterialLerpSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = true}) {}
    static void Describe(engine::TypeBuilder<MaterialLerpSphere>& t);
    static void CheckAuthoring(const MaterialLerpSphere& s, engine::SceneCheckReport& report);

protected:
    void OnStart() override { NewBackgroundHSB = HSBColor(NewBackground); }
    bool Capture() override;
    void Write(float factor) override;
};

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
