// MaterialLerpSphere: a distance sphere over "_Color" of the own material instances of its renderers (HSB
// blend), stepped every frame.
#pragma once

#include <vector>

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

}  // namespace game
