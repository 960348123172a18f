// The touch stick widget.
#include "game/input/MobileStick.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// Keeps the thumb's offset as the knob's position and reads it back as axis values. Awake finds
// the parts and the knob's travel: a base 200 wide with a knob of 80 leaves 60. ResetStick comes
// last there because it uses the parts just found. MoveToPosition has to place the base before
// SetStick, which measures from it.
void MobileStick::Awake() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    _rt = GetComponent<engine::ui::RectTransform>();
    const auto& children = transform().children();
    if (!children.empty()) _stick = children.front()->gameObject().GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* base = _rt.get();
    const engine::ui::RectTransform* knob = _stick.get();
    if (base && knob) _maxStickMovement = (base->sizeDelta.x - knob->sizeDelta.x) / 2;
    ResetStick();
}

engine::Vec2 MobileStick::Axis() const {
    const engine::ui::RectTransform* knob = _stick.get();
    // Without a knob, or without travel to divide by, the stick reads as centred.
    if (!knob || _maxStickMovement <= 0) return {0, 0};
    return knob->anchoredPosition / _maxStickMovement;
}

void MobileStick::MoveToPosition(float x, float y) {
    if (auto* base = _rt.get()) base->anchoredPosition = {x, y};
    if (auto* knob = _stick.get()) knob->anchoredPosition = {0, 0};
}

void MobileStick::SetStick(float x, float y) {
    auto* base = _rt.get();
    auto* knob = _stick.get();
    if (!base || !knob) return;
    engine::Vec2 offset = engine::Vec2(x, y) - base->anchoredPosition;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Shortens the offset but keeps its direction: with a travel of 60, (90, 120) has length 150
    // and becomes (36, 48), which Axis reports as (0.6, 0.8).
    if (length > _maxStickMovement && length > 0) offset *= _maxStickMovement / length;
    knob->anchoredPosition = offset;
    SetOpacity(HIGH_OPACITY);
}

void MobileStick::ResetStick() {
    if (auto* knob = _stick.get()) knob->anchoredPosition = {0, 0};
    SetOpacity(LOW_OPACITY);
}

void MobileStick::SetOpacity(float a) {
    if (auto* g = _canvasGroup.get()) g->SetAlpha(a);
}

}  // namespace game
