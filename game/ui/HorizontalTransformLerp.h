// A strip that slides sideways as the player turns: PositionRange either side of where it starts,
// at its left end when the player faces yaw 90 degrees and at its right end at 270.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class HorizontalTransformLerp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::ui::RectTransform> rectUI;
    float PositionRange = 50;
    float LeftPosition = 0, RightPosition = 0;
    float UpdatePosition = 0, UpdateT = 0;
    float roundedRotation = 0;

    static void Describe(engine::TypeBuilder<HorizontalTransformLerp>& t);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
