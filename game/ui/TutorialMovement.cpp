// The movement prompt.
#include "game/ui/TutorialMovement.h"

#include <string>

#include "engine/input/input_player.h"
#include "game/input/ControllerManager.h"
#include "game/ui/TutorialFade.h"

namespace game {

namespace {
// Runs the movement prompt from fade-in to dismissal. Awake starts the fade-in, and Update then
// keeps the content variant and the run text current while it watches the movement axes. Both
// fades go through FadeText, whose completion step switches the object off once its own group is
// invisible.
constexpr const char* kRunMarker = "[B]";
constexpr const char* kGamepadRun = "RT";

engine::InputPlayer* GamePlayer() {
    ControllerManager* cm = ControllerManager::Instance();
    return cm ? cm->playerGame() : nullptr;
}
}  // namespace

void TutorialMovement::Describe(engine::TypeBuilder<TutorialMovement>& t) {
    ENGINE_FIELD(t, _mouseContent);
    ENGINE_FIELD(t, _controllerContent);
    ENGINE_FIELD(t, _touchContent);
    ENGINE_FIELD(t, _runText);
}

void TutorialMovement::Awake() {
    thisCanvas = GetComponent<engine::ui::CanvasGroup>();
    FadeText(0, thisCanvas.get(), 1);
    // Called directly so that the right variant and text are in place before the first regular
    // update.
    Update();
}

void TutorialMovement::FadeText(double wait, engine::ui::CanvasGroup* g, float end) {
    if (!g) return;
    StartRoutine(TutorialFade(wait, g, g->alpha, end, [this] {
        // Both fades end here, and the alpha tells them apart: 1 after the fade-in keeps the
        // object, 0 after the fade-out switches it off.
        if (const auto* own = thisCanvas.get(); own && own->alpha == 0) gameObject().SetActive(false);
    }));
}

void TutorialMovement::Update() {
    _isMouse = false;
    if (auto* m = _mouseContent.get()) m->SetActive(false);
    // Once replaced, the marker is no longer found, so later frames skip the rebuild.
    if (auto* text = _runText.get(); text && text->text.find(kRunMarker) != std::string::npos) {
        const std::string marker = kRunMarker;
        std::string out;
        size_t from = 0;
        for (size_t at = text->text.find(marker); at != std::string::npos; at = text->text.find(marker, from)) {
            // Copies the text before the marker, then the replacement: "Hold [B] to run" becomes
            // "Hold RT to run".
            out.append(text->text, from, at - from).append(kGamepadRun);
            from = at + marker.size();
        }
        out.append(text->text, from, std::string::npos);
        text->SetText(std::move(out));
    }
    ControllerManager* cm = ControllerManager::Instance();
    const bool touch = cm && cm->LastControllerVersion() == ControllerVersion::Mobile;
    if (auto* t = _touchContent.get(); t && t->activeSelf() != touch) t->SetActive(touch);
    if (auto* c = _controllerContent.get(); c && c->activeSelf() == touch) c->SetActive(!touch);
    engine::InputPlayer* player = GamePlayer();
    if (_isVisible && player && (player->GetAxisRaw(kMoveHorizontal) != 0 || player->GetAxisRaw(kMoveVertical) != 0)) {
        // Cleared first so that continued movement on later frames cannot start a second fade-out.
        _isVisible = false;
        FadeText(kFadeOutWait, thisCanvas.get(), 0);
    }
}

}  // namespace game
