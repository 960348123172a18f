// The paged tutorial.
//
// Design notes. The game stands still (time scale 0) from the tutorial's start to its last phrase, so
// the phrase fades run on unscaled time, and the advance button is kept from a second press by switching
// the interface input player off until the next phrase is in.
#include "game/ui/TutorialAltro.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_player.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/event_system.h"
#include "game/input/ControllerManager.h"

namespace game {

namespace tw = engine::tween;

namespace {
// Runs the tutorial's pages and gives the game back after the last one. Start freezes the game and
// hands the selection to the advance button. Each accepted Advance fades the current phrase out
// and the next one in, with changing_ blocking further presses until that fade completes. Update
// separately swaps the button between its text and glyph looks. Start shows no phrase itself, so
// the first entry of Frasi must already be visible.
const engine::Color kPointerOut{0.5f, 0.5f, 0.5f, 1};

void SetInterfacePlayerActive(bool on) {
    if (ControllerManager* cm = ControllerManager::Instance())
        if (engine::InputPlayer* ui = cm->playerUI()) ui->SetActive(on);
}

void SetCursorVisible(bool on) {
    if (ControllerManager* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(on);
}
}  // namespace

void TutorialAltro::Describe(engine::TypeBuilder<TutorialAltro>& t) {
    ENGINE_FIELD(t, _button);
    ENGINE_FIELD(t, _textButton);
    ENGINE_FIELD(t, _imageButton);
    ENGINE_FIELD(t, _buttonsSprites);
    ENGINE_FIELD(t, _appearDisappear);
    ENGINE_FIELD(t, Frasi);
    ENGINE_FIELD(t, NormalSnapshot);
    ENGINE_FIELD(t, PauseSnapshot);
    ENGINE_METHOD(t, Advance);
    ENGINE_METHOD(t, OnPointerEnter);
    ENGINE_METHOD(t, OnPointerExit);
}

void TutorialAltro::Start() {
    engine::Time::SetTimeScale(0);
    SetCursorVisible(true);
    SetInterfacePlayerActive(true);
    // A transition time of zero makes the switch at once instead of blending.
    PauseSnapshot.TransitionTo(0);
    if (auto* b = _button.get())
        if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(&b->gameObject());
    if (auto* img = _imageButton.get(); img && !_buttonsSprites.empty()) img->sprite = _buttonsSprites[0];
    if (auto* text = _textButton.get()) text->fontSize = kButtonFontSize;
    if (auto* ad = _appearDisappear.get()) engine::Destroy(ad);
}

void TutorialAltro::Update() {
    ControllerManager* cm = ControllerManager::Instance();
    // The version counts only when there is a last controller. Without one the button keeps or
    // regains its text look.
    const bool controller = cm && cm->LastController() && cm->LastControllerVersion() != ControllerVersion::Keyboard &&
                            cm->LastControllerVersion() != ControllerVersion::Mobile;
    if (controller) SetButtonForController();
    else SetButtonForMouse();
}

void TutorialAltro::SetButtonForController() {
    // Update calls this or its counterpart every frame, so the flag limits the object switching to
    // real changes. It starts true, which means the scene must begin with the text look showing.
    if (!_isMouse) return;
    _isMouse = false;
    if (auto* text = _textButton.get()) text->gameObject().SetActive(false);
    if (auto* img = _imageButton.get()) img->gameObject().SetActive(true);
    // The target graphic has to follow the visible look, because the pointer handlers colour
    // whatever it refers to.
    if (auto* b = _button.get()) b->targetGraphic = engine::Ref<engine::ui::Graphic>(_imageButton.get());
}

void TutorialAltro::SetButtonForMouse() {
    if (_isMouse) return;
    _isMouse = true;
    if (auto* text = _textButton.get()) text->gameObject().SetActive(true);
    if (auto* img = _imageButton.get()) img->gameObject().SetActive(false);
    if (auto* b = _button.get()) b->targetGraphic = engine::Ref<engine::ui::Graphic>(_textButton.get());
}

void TutorialAltro::OnPointerEnter() {
    if (auto* b = _button.get())
        if (auto* g = b->targetGraphic.get()) g->SetColor(engine::Color::White());
}

void TutorialAltro::OnPointerExit() {
    if (auto* b = _button.get())
        if (auto* g = b->targetGraphic.get()) g->SetColor(kPointerOut);
}

void TutorialAltro::Advance() {
    // A click reaches the button whether or not the interface player is on: it waits for the phrase too.
    if (changing_) return;
    SetInterfacePlayerActive(false);
    if (i < 0 || size_t(i) >= Frasi.size()) return;
    if (engine::ui::CanvasGroup* current = Frasi[size_t(i)].get()) {
        // The callback runs after the fade, when the group may be gone, so it holds a reference
        // and checks it again.
        engine::Ref<engine::ui::CanvasGroup> ref = current;
        tw::Fade(*current, 0.0f, kPhraseOutSeconds).SetUpdate(true).OnComplete([ref] {
            if (auto* g = ref.get()) g->gameObject().SetActive(false);
        });
    }
    ++i;
    // With three phrases, i runs 0, 1, 2 and the third press makes it 3, which ends the tutorial.
    if (size_t(i) == Frasi.size()) {
        // This path leaves the interface player off, since no further phrase will switch it back
        // on.
        engine::Time::SetTimeScale(1);
        gameObject().SetActive(false);
        SetCursorVisible(false);
        NormalSnapshot.TransitionTo(0);
        return;
    }
    if (engine::ui::CanvasGroup* next = Frasi[size_t(i)].get()) {
        next->gameObject().SetActive(true);
        changing_ = true;
        engine::Ref<TutorialAltro> self = this;
        // The delay equals the fade-out time, so the phrases don't overlap: 0.2 s out, then 0.3 s
        // in, and presses are ignored for about half a second.
        tw::Fade(*next, 1.0f, kPhraseInSeconds).SetDelay(kPhraseInDelay).SetUpdate(true).OnComplete([self] {
            if (TutorialAltro* t = self.get()) t->changing_ = false;
            // Outside the check on the tutorial, so the interface player comes back on even if the
            // tutorial was destroyed during the fade.
            SetInterfacePlayerActive(true);
        });
    } else {
        // An empty entry still takes up a page, but there is no fade to wait for, so input returns
        // at once.
        SetInterfacePlayerActive(true);
    }
}

}  // namespace game
