// A paged tutorial that holds the game still: one phrase at a time, a single advance button whose look
// follows the controller (a text for keyboard, mouse and touch, a button glyph for a gamepad), and the
// game running again after the last phrase.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/world/AppearDisappear.h"

namespace game {

class TutorialAltro : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _textButton;    // the button's text look
    engine::Ref<engine::ui::Image> _imageButton;  // the button's glyph look
    std::vector<std::string> _buttonsSprites;     // entry 0 is the glyph shown
    engine::Ref<AppearDisappear> _appearDisappear;  // removed when the tutorial starts
    std::vector<engine::Ref<engine::ui::CanvasGroup>> Frasi;  // the phrases, in order
    int i = 0;                                    // the phrase shown
    engine::AudioMixerSnapshot NormalSnapshot;
    engine::AudioMixerSnapshot PauseSnapshot;
    bool _isMouse = true;

    static constexpr int kButtonFontSize = 150;
    static constexpr float kPhraseOutSeconds = 0.2f, kPhraseInSeconds = 0.3f, kPhraseInDelay = 0.2f;

    // The advance button: the next phrase, or the game again after the last one. Ignored while phrases
    // change (the interface player is off until the next phrase has faded in).
    void Advance();
    void SetButtonForMouse();
    void SetButtonForController();
    void OnPointerEnter();
    void OnPointerExit();

    static void Describe(engine::TypeBuilder<TutorialAltro>& t);

protected:
    void Start() override;
    void Update() override;

private:
    bool changing_ = false;   // the next phrase is fading in
};

}  // namespace game
