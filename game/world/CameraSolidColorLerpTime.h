// Blends the main camera's background colour, through HSB, from its colour now (or Color1) to Color2
// over Seconds, each time the component is switched on.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/world/HSBColor.h"

namespace game {

class CameraSolidColorLerpTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float t = 0;  // not reset when a blend begins; 0 again when one ends
    float LerpFloat = 0;
    engine::Ref<engine::Camera> mainCam;  // the main camera when left empty
    bool GetBackgroundColorAsStartColor = true;
    engine::Color Color1 = engine::Color::Black();
    engine::Color Color2 = engine::Color::White();
    HSBColor Color1HSB, Color2HSB, UpdateColorHSB;
    engine::Color UpdateColor;

    static void Describe(engine::TypeBuilder<CameraSolidColorLerpTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Lerp();
};

}  // namespace game
