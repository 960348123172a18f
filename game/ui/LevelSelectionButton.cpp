// The controller glyph.
#include "game/ui/LevelSelectionButton.h"

#include "engine/scene/game_object.h"
#include "game/ui/MenuButton.h"

namespace game {

// Sets the glyph's sprite once, then keeps its visibility and colour up to date, writing them just
// when they differ.
void LevelSelectionButton::Awake() {
    _referenceText = GetComponent<engine::ui::Text>();
    if (engine::ui::Image* img = _button.get(); img && !_sprites.empty()) img->sprite = _sprites[0];
}

void LevelSelectionButton::Update() {
    engine::ui::Image* img = _button.get();
    if (!img) return;
    const ControllerVersion v = LastControllerVersion();
    // None, the answer without a controller manager, shows the glyph, whereas ControllerPrompt
    // treats it as the keyboard.
    const bool shown = v != ControllerVersion::Keyboard && v != ControllerVersion::Mobile;
    if (img->enabled() != shown) img->SetEnabled(shown);
    if (const engine::ui::Text* text = _referenceText.get(); text && img->color != text->color) img->color = text->color;
}

}  // namespace game
