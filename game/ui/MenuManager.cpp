// The simpler text menu.
#include "game/ui/MenuManager.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/flow/GameManager.h"

namespace game {

// Runs a text menu whose labels are recoloured together by coroutines. The first instance to wake
// becomes the shared one. Opening the gallery swaps the active page and fades the texts to black,
// while starting a level locks the buttons, fades the texts out over 2 s and loads the level after
// 4 s.
engine::Ref<MenuManager> MenuManager::instance_;

void MenuManager::Describe(engine::TypeBuilder<MenuManager>& t) {
    ENGINE_FIELD(t, CurrentLevel);
    ENGINE_FIELD(t, VFXmenu);
    ENGINE_FIELD(t, levelView);
    ENGINE_FIELD(t, MenuTexts);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, Gallery);
    ENGINE_FIELD(t, Play);
    ENGINE_FIELD(t, Options);
    ENGINE_FIELD(t, Credits);
    ENGINE_FIELD(t, currentMenu);
    ENGINE_METHOD(t, FadeToGallery);
    ENGINE_METHOD(t, LoadLevel);
}

void MenuManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void MenuManager::OnDestroy() {
    // A destroyed duplicate also gets here, so the check keeps it from clearing the surviving
    // instance.
    if (instance_.get() == this) instance_ = nullptr;
}

engine::Color MenuManager::FirstTextColor() const {
    const engine::ui::Text* t = MenuTexts.empty() ? nullptr : MenuTexts[0].get();
    return t ? t->color : engine::Color::White();
}

void MenuManager::FadeToGallery() {
    // Switching off before switching on leaves the gallery active even if it is already the
    // current menu.
    if (engine::GameObject* cur = currentMenu.get()) cur->SetActive(false);
    if (engine::GameObject* g = Gallery.get()) g->SetActive(true);
    currentMenu = Gallery;
    StartRoutine(FadeTexts(FirstTextColor(), engine::Color::Black(), 2));
}

void MenuManager::LoadLevel() {
    // Ends a running fade that would write the same colours, and a pending load, so a second call
    // restarts the 4 s wait.
    StopAllRoutines();
    for (auto& r : MenuTexts)
        if (engine::ui::Text* t = r.get())
            if (auto* b = t->GetComponent<engine::ui::Button>()) b->interactable = false;
    engine::ui::ScrollSnap* view = levelView.get();
    if (view) view->SetUseSwipeGestures(false);
    engine::Color from = FirstTextColor(), to = from;
    to.a = 0;
    StartRoutine(FadeTexts(from, to, 2));
    // Panel 2 loads build index 3; without a level view the index is 1.
    StartRoutine(LoadLater((view ? view->currentPanel() : 0) + 1));
}

engine::Routine MenuManager::FadeTexts(engine::Color from, engine::Color to, float duration) {
    float t = 0;
    for (;;) {
        const float u = duration > 0 ? t / duration : 1.0f;
        // Smoothstep: a quarter of the way through, u = 0.25 gives 0.0625 * 2.5 = 0.156.
        LerpFloat = u * u * (3 - 2 * u);
        for (auto& r : MenuTexts)
            if (engine::ui::Text* text = r.get()) text->color = engine::math::Lerp(from, to, LerpFloat);
        if (t >= duration) break;
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The last step can overshoot the duration, so the exact target is written once more.
    for (auto& r : MenuTexts)
        if (engine::ui::Text* text = r.get()) text->color = to;
}

engine::Routine MenuManager::LoadLater(int buildIndex) {
    co_await engine::WaitForSeconds(4);
    if (GameManager* gm = GameManager::Instance()) gm->LoadLevel(buildIndex);
}

}  // namespace game
