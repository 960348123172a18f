// Blends a raw image's colour from its colour at start to EndColor over Seconds, once per start.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class UiImageColorOverTime : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RawImage> TargetUI;
    engine::Color EndColor = engine::Color::White();
    engine::Color InitialColor = engine::Color::White();  // taken at start
    float Seconds = 3;
    float t = 0;
    float UpdateLerp = 0;
    engine::Color UpdateColor = engine::Color::White();

    static void Describe(engine::TypeBuilder<UiImageColorOverTime>& t);

protected:
    void Start() override;

private:
    engine::Routine Blend();
};

}  // namespace game
