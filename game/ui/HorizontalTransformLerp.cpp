// The turning strip.
#include "game/ui/HorizontalTransformLerp.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace game {

// Maps the player's yaw to a sideways position between two ends that Start fixes around the
// strip's starting x, replacing values set before.
void HorizontalTransformLerp::Describe(engine::TypeBuilder<HorizontalTransformLerp>& b) {
    ENGINE_FIELD(b, player);
    ENGINE_FIELD(b, rectUI);
    ENGINE_FIELD(b, PositionRange);
    ENGINE_FIELD(b, LeftPosition);
    ENGINE_FIELD(b, RightPosition);
    ENGINE_FIELD(b, UpdatePosition);
    ENGINE_FIELD(b, UpdateT);
    ENGINE_FIELD(b, roundedRotation);
}

void HorizontalTransformLerp::Start() {
    engine::ui::RectTransform* rt = rectUI.get();
    if (!rt) return;
    LeftPosition = rt->anchoredPosition.x - PositionRange;
    RightPosition = rt->anchoredPosition.x + PositionRange;
}

void HorizontalTransformLerp::Update() {
    engine::ui::RectTransform* rt = rectUI.get();
    engine::GameObject* p = player.get();
    if (!rt || !p) return;
    roundedRotation = p->transform().eulerAngles().y + 90;
    // The cosine eases the turn and has no jump at 360: yaw 90 gives 180 degrees and T 1 (left),
    // yaw 270 gives T 0 (right), yaw 0 gives 0.5, the middle.
    UpdateT = (1 - std::cos(roundedRotation * 3.14159265f / 180.0f)) / 2;
    UpdatePosition = engine::math::Lerp(RightPosition, LeftPosition, UpdateT);
    rt->anchoredPosition = {UpdatePosition, 0};
}

}  // namespace game
