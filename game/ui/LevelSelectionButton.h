// A controller glyph beside a menu button: hidden with the keyboard or a touch screen, shown with a
// gamepad, and always in the colour of the button's text.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class LevelSelectionButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> _button;  // the glyph
    std::vector<std::string> _sprites;       // entry 0 is the glyph's sprite
    engine::Ref<engine::ui::Text> _referenceText;

    static void Describe(engine::TypeBuilder<LevelSelectionButton>& t) {
        ENGINE_FIELD(t, _button);
        ENGINE_FIELD(t, _sprites);
    }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
