// The menu button's states.
#include "game/ui/MenuButton.h"

#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/event_system.h"
#include "game/input/ControllerManager.h"

namespace game {

// Turns selection and pointer events into one flag, which LateUpdate joins with the forced flag to
// drive underline and font. The controller decides which events set it: the pointer with Keyboard,
// navigation with anything else, including the None returned here without a manager. Awake
// subscribes to controller changes and OnDestroy unsubscribes.
ControllerVersion LastControllerVersion() {
    ControllerManager* cm = ControllerManager::Instance();
    return cm ? cm->LastControllerVersion() : ControllerVersion::None;
}

void MenuButton::Describe(engine::TypeBuilder<MenuButton>& t) {
    ENGINE_FIELD(t, linea);
    ENGINE_FIELD(t, testo);
    ENGINE_FIELD(t, button);
    ENGINE_FIELD(t, _selectedFont);
    ENGINE_FIELD(t, _notSelectedFont);
    ENGINE_FIELD(t, _isInitialized);
    ENGINE_METHOD(t, Select);
}

void MenuButton::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    // Fonts already given through Initialize are kept; otherwise both states use the label's own
    // font and look alike.
    if (!_isInitialized) {
        const std::string current = testo ? testo->font : std::string();
        _selectedFont = _notSelectedFont = current;
    }
    if (ControllerManager* cm = ControllerManager::Instance()) {
        engine::Ref<MenuButton> self = this;
        controllerToken_ = cm->OnLastControllerChanged().Subscribe([self](ControllerVersion v) {
            if (MenuButton* b = self.get()) b->OnControllerChanged(v);
        });
    }
}

void MenuButton::OnDestroy() {
    if (ControllerManager* cm = ControllerManager::Instance(); cm && controllerToken_)
        cm->OnLastControllerChanged().Unsubscribe(controllerToken_);
    controllerToken_ = 0;
}

// The fallback is the font the label shows at the time of the call, so call it before a selected
// font has been applied.
void MenuButton::Initialize(const std::string& selectedFont, const std::string& notSelectedFont) {
    const std::string current = testo ? testo->font : std::string();
    _selectedFont = selectedFont.empty() ? current : selectedFont;
    _notSelectedFont = notSelectedFont.empty() ? current : notSelectedFont;
    _isInitialized = true;
}

void MenuButton::Select() {
    engine::ui::Button* b = button.get();
    if (!b) return;
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    // A request made while the event system is already changing the selection is dropped, not
    // queued.
    if (es && es->alreadySelecting()) return;
    b->Select();
}

void MenuButton::Fade(const engine::Color& c, float d) {
    if (engine::ui::Text* t = testo.get()) {
        // Stops the old fade first, or two would write the same colour.
        engine::tween::KillTweensOf(*t);
        engine::tween::FadeColor(*t, c, d);
    }
    if (engine::ui::Image* l = linea.get()) {
        engine::tween::KillTweensOf(*l);
        engine::tween::FadeColor(*l, c, d);
    }
}

// The event that would clear the flag may no longer count: after hovering with Keyboard and
// switching to a gamepad, OnPointerExit is ignored and the button would stay lit. The forced flag
// is kept.
void MenuButton::OnControllerChanged(ControllerVersion) { isSelected_ = false; }

void MenuButton::OnSelect(engine::ui::BaseEventData&) {
    if (LastControllerVersion() != ControllerVersion::Keyboard) isSelected_ = true;
}

void MenuButton::OnDeselect(engine::ui::BaseEventData&) { isSelected_ = false; }

void MenuButton::OnPointerEnter(engine::ui::PointerEventData&) {
    if (LastControllerVersion() == ControllerVersion::Keyboard) isSelected_ = true;
}

void MenuButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (LastControllerVersion() == ControllerVersion::Keyboard) isSelected_ = false;
}

// Applies the state once a frame, after the events have settled, and writes just what differs.
void MenuButton::LateUpdate() {
    const bool on = isSelected_ || isForcedSelected_;
    if (engine::ui::Image* l = linea.get(); l && l->enabled() != on) l->SetEnabled(on);
    engine::ui::Text* t = testo.get();
    if (!t) return;
    const std::string& font = on ? _selectedFont : _notSelectedFont;
    if (t->font != font) t->font = font;
}

}  // namespace game
