// Blends an interface rectangle's uniform scale from its x scale at start to EndScale over Seconds,
// once per start.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScaleUiImageOverTime : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> TargetUI;
    float EndScale = 1;
    float InitialScale = 1;  // taken at start
    float Seconds = 3;
    float t = 0;
    float UpdateLerp = 0;
    float UpdateScale = 1;

    static void Describe(engine::TypeBuilder<ScaleUiImageOverTime>& t);

protected:
    void Start() override;

private:
    engine::Routine Blend();
};

}  // namespace game
