// Cycles the colour of some lights through a list of colours, duration seconds from one to the next.
#pragma once

#include <vector>

#include "engine/render/render_settings.h"
#include "engine/scene/component.h"
#include "game/world/HSBColor.h"

namespace game {

class LightSpectrumLerp : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Light>> lights;
    std::vector<engine::Color> colors;
    engine::Color startColor = engine::Color::White();
    float duration = 3;
    float timer = 0;
    int index = 0;
    HSBColor startColorHSB, endColorHSB, currentColorHSB;
    engine::Color currentColor = engine::Color::White();

    void Update() override;
    static void Describe(engine::TypeBuilder<LightSpectrumLerp>& t);

protected:
    void Start() override;
};

}  // namespace game
