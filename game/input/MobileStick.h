// The on-screen stick under the left thumb: a base placed where the thumb lands and a knob (its first
// child) that follows the thumb within the base. Both opacities are 0: the stick works unseen.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MobileStick : public engine::Behaviour {
public:
    static constexpr float LOW_OPACITY = 0;
    static constexpr float HIGH_OPACITY = 0;

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::RectTransform> _rt;     // the base
    engine::Ref<engine::ui::RectTransform> _stick;  // the knob
    float _maxStickMovement = 0;                    // the knob's travel from the base centre

    // The knob's offset from the centre as a fraction of its travel, each part in -1..1.
    engine::Vec2 Axis() const;
    // Places the base's centre at (x, y) in canvas units and centres the knob.
    void MoveToPosition(float x, float y);
    // Moves the knob towards (x, y) in canvas units, at most its travel from the base centre.
    void SetStick(float x, float y);
    void ResetStick();

    static void Describe(engine::TypeBuilder<MobileStick>&) {}

protected:
    void Awake() override;

private:
    void SetOpacity(float a);
};

}  // namespace game
