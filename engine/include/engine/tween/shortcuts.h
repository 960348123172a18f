// Ready-made tweens of engine values: canvas-group and graphic fades, colours, transforms, rectangles.
// Each targets the component (or, for transforms, the object), so KillTweensOf on it stops them and
// they stop by themselves when it is destroyed.
#pragma once

#include "engine/tween/tween.h"

namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

// Canvas group alpha to `to` (0..1).
Tween Fade(ui::CanvasGroup& group, float to, float duration);
// A graphic's (image, text) colour alpha to `to`.
Tween Fade(ui::Graphic& graphic, float to, float duration);
// A graphic's whole colour, alpha included.
Tween FadeColor(ui::Graphic& graphic, const Color& to, float duration);

// Transforms (local values; the target is the transform's object).
Tween MoveTo(Transform& t, const Vec3& localPosition, float duration);
Tween ScaleTo(Transform& t, const Vec3& localScale, float duration);
Tween ScaleTo(Transform& t, float uniformScale, float duration);
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes the local position, so a moving parent carries the shake along.
Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
int KillTweensOf(Transform& t, bool complete = false);

// Interface rectangles.
Tween AnchorPosTo(ui::RectTransform& rt, const Vec2& anchoredPosition, float duration);
Tween SizeTo(ui::RectTransform& rt, const Vec2& sizeDelta, float duration);
Tween ShakeAnchorPos(ui::RectTransform& rt, float duration, const Vec2& strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(ui::RectTransform& rt, float duration, float strength, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);

}  // namespace engine::tween
