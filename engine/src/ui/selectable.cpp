// Selectable controls: state colours, pointer and selection handlers, and navigation by position.
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "src/ui/ui_space.h"

namespace engine::ui {
namespace {

// Holds the enabled controls: OnEnable adds to it and OnDisable removes. Being a function's
// static, it is built on first use, whatever the order in which other statics are set up.
std::vector<Ref<Selectable>>& SelectableRegistry() {
    static std::vector<Ref<Selectable>> all;
    return all;
}

// Automatic counts as both axes, so it passes for a horizontal as well as a vertical search.
bool Along(NavigationMode mode, NavigationMode axis) {
    return mode == axis || mode == NavigationMode::Automatic;
}

}  // namespace

void Navigation::Describe(StructBuilder<Navigation>& b) {
    ENGINE_FIELD(b, mode);
    ENGINE_FIELD(b, selectOnUp);
    ENGINE_FIELD(b, selectOnDown);
    ENGINE_FIELD(b, selectOnLeft);
    ENGINE_FIELD(b, selectOnRight);
}

void ColorBlock::Describe(StructBuilder<ColorBlock>& b) {
    ENGINE_FIELD(b, normalColor);
    ENGINE_FIELD(b, highlightedColor);
    ENGINE_FIELD(b, pressedColor);
    ENGINE_FIELD(b, selectedColor);
    ENGINE_FIELD(b, disabledColor);
    ENGINE_FIELD(b, colorMultiplier);
    ENGINE_FIELD(b, fadeDuration);
}

// Drops references whose control is gone before handing out the list. The result refers to the
// live registry, so enabling or disabling a control while iterating over it can invalidate the
// iteration.
const std::vector<Ref<Selectable>>& Selectable::allSelectables() {
    auto& all = SelectableRegistry();
    std::erase_if(all, [](const Ref<Selectable>& r) { return !r; });
    return all;
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while a selection change is already under way, so a handler of that change
    // can't start another through here.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

// The order of the tests is the priority: a control that is both selected and under the pointer
// shows Selected, and one that can't be used shows Disabled even while pressed.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Starts a transition when the state differs from the one shown. An instant refresh, or the first
// after OnDisable cleared applied_, goes through even if the state is the same.
void Selectable::Refresh(bool instant) {
    const SelectionState s = currentSelectionState();
    if (applied_ && s == shown_ && !instant) return;
    shown_ = s;
    applied_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well as the colour channels: a factor of 0.5 also halves the
    // opacity of the tint.
    const float k = colors.colorMultiplier;
    g->CrossFadeColor(Color(c.r * k, c.g * k, c.b * k, c.a * k), instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnEnable() {
    Ref<Selectable> me = this;
    auto& all = SelectableRegistry();
    if (std::find(all.begin(), all.end(), me) == all.end()) all.push_back(me);
    EventSystem* es = EventSystem::current();
    // The object may already be the selected one when this control is enabled, so the flag is read
    // from the event system instead of waiting for OnSelect.
    hasSelection_ = es && es->currentSelectedGameObject() == &gameObject();
    // Pointer flags start cleared, and the instant refresh then shows the matching state without a
    // fade.
    pointerDown_ = pointerInside_ = false;
    Refresh(true);
}

void Selectable::OnDisable() {
    std::erase(SelectableRegistry(), Ref<Selectable>(this));
    pointerDown_ = pointerInside_ = hasSelection_ = false;
    // Forgets the shown state, so the next Refresh applies its tint again over the white set
    // below.
    applied_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::White(), 0, true);
}

// Checks every update because interactability can change without an event reaching this control,
// for example through the field itself or through the groups that IsInteractable asks.
void Selectable::Update() { Refresh(); }

// Searches the enabled controls for the best one in a direction, measuring from this rectangle's
// edge to the centres of the others. Returns null for a zero direction, when this control has no
// screen bounds, or when nothing lies ahead.
Selectable* Selectable::FindSelectable(Vec2 dir) const {
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len <= 0) return nullptr;
    dir /= len;
    Rect own;
    if (!ScreenBounds(gameObject(), own)) return nullptr;
    // The point on this rectangle's edge in the move's direction.
    const Vec2 edge = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
    const Vec2 from = own.center() + own.size() * edge * 0.5f;
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const Ref<Selectable>& r : allSelectables()) {
        Selectable* s = r.get();
        if (!s || s == this || !s->IsInteractable() || s->navigation.mode == NavigationMode::None) continue;
        Rect other;
        if (!ScreenBounds(s->gameObject(), other)) continue;
        const Vec2 v = other.center() - from;
        const float dot = glm::dot(dir, v);
        // Skips what lies behind or exactly sideways. It also rules out a zero v, which would make
        // the score divide by zero.
        if (dot <= 0) continue;
        // Nearer and straighter ahead scores higher.
        const float score = dot / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnUp() const {
    // An explicit neighbour is returned as assigned, without the search's tests, and may be null.
    // Null also tells sliders and scroll bars that they may use the move themselves.
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
    return Along(navigation.mode, NavigationMode::Vertical) ? FindSelectable({0, 1}) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
    return Along(navigation.mode, NavigationMode::Vertical) ? FindSelectable({0, -1}) : nullptr;
}
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.get();
    return Along(navigation.mode, NavigationMode::Horizontal) ? FindSelectable({-1, 0}) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.get();
    return Along(navigation.mode, NavigationMode::Horizontal) ? FindSelectable({1, 0}) : nullptr;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Refresh();
}
void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Refresh();
}

void Selectable::OnMove(AxisEventData& data) {
    Selectable* next = nullptr;
    switch (data.moveDir) {
        case MoveDirection::Left: next = FindSelectableOnLeft(); break;
        case MoveDirection::Right: next = FindSelectableOnRight(); break;
        case MoveDirection::Up: next = FindSelectableOnUp(); break;
        case MoveDirection::Down: next = FindSelectableOnDown(); break;
        case MoveDirection::None: break;
    }
    // Without a usable neighbour the event stays unused and the selection stays where it is.
    if (!next || !next->isActiveAndEnabled()) return;
    data.used = true;
    if (EventSystem* es = data.eventSystem ? data.eventSystem : EventSystem::current()) es->SetSelectedGameObject(&next->gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Selecting runs handlers of other objects, which may destroy this control; the reference is
    // checked before its fields are touched again.
    Ref<Selectable> self = this;
    // With navigation mode None a press doesn't take the selection, though the control still shows
    // as pressed.
    if (IsInteractable() && navigation.mode != NavigationMode::None)
        if (EventSystem* es = data.eventSystem ? data.eventSystem : EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    if (!self) return;
    pointerDown_ = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    Refresh();
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    ENGINE_FIELD(t, interactable);
    ENGINE_FIELD(t, navigation);
    ENGINE_FIELD(t, transition);
    ENGINE_FIELD(t, colors);
    ENGINE_FIELD(t, targetGraphic);
    ENGINE_METHOD(t, Select);
}

}  // namespace engine::ui
