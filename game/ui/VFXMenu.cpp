// The main menu.
//
// Design notes. Every fade is a tween whose target is what it changes (a canvas group, a button's
// graphics, the camera, a particle renderer), so "stop its fades" is KillTweensOf on that target and a
// fade never outlives its object. The per-tab input runs only when the tab has been open since the
// previous frame (LastMenuId lags one frame), so the input that opened a tab is not also read by it.
// Until the opening routine has switched the interface input player on, the handlers do nothing.
#include "game/ui/VFXMenu.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input_player.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/flow/G.h"
#include "game/flow/GameManager.h"
#include "game/flow/Platform.h"
#include "game/input/ControllerManager.h"
#include "game/persistence/DataInterface.h"
#include "game/ui/CanvasGroupExt.h"
#include "game/ui/GalleryController.h"
#include "game/ui/LogoOstra.h"
#include "game/ui/Panel.h"
#include "game/ui/PausePanelController.h"

namespace game {

using engine::Color;

// Runs the tabs and level panels as cross-fades between canvas groups, with the camera background,
// particles and text colours following. Awake gathers the pause panel, camera and buttons, Start
// launches the opening, and Update polls the open tab's input. A tab change enters through
// OnButtonClick, which hands the group to FadeToPanel, and a panel move enters through
// PanelChange; both reach FadeCamera and FadeParticles, where the latest fade replaces the one
// before. Seconds is the shared fade length; the opening and LoadLevel change it, so a fade keeps
// the value it was created with.
void VFXMenu::Describe(engine::TypeBuilder<VFXMenu>& t) {
    ENGINE_FIELD(t, TargetColor);
    ENGINE_FIELD(t, TransparentWhite);
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, CurrentPanel);
    ENGINE_FIELD(t, levelView);
    ENGINE_FIELD(t, MenuTexts);
    ENGINE_FIELD(t, PanelButtons);
    ENGINE_FIELD(t, Regular);
    ENGINE_FIELD(t, Italic);
    ENGINE_FIELD(t, _levelsPanelButtonsCG);
    ENGINE_FIELD(t, parentMenu);
    ENGINE_FIELD(t, Game);
    ENGINE_FIELD(t, PauseOptions);
    ENGINE_FIELD(t, Gallery);
    ENGINE_FIELD(t, About);
    ENGINE_FIELD(t, Quit);
    ENGINE_FIELD(t, _galleryController);
    ENGINE_FIELD(t, _aboutScroll);
    ENGINE_METHOD(t, OnButtonClick);
    ENGINE_METHOD(t, LoadLevel);
    ENGINE_METHOD(t, PanelChange);
    ENGINE_METHOD(t, QuitGame);
}

// The menu indexes these lists by tab id or panel index and skips what is out of range without a
// message, so short lists are reported here. Extra entries are accepted: 7 panels with 6 colours
// is a problem, 7 with 8 is not.
void VFXMenu::CheckAuthoring(const VFXMenu& m, engine::SceneCheckReport& report) {
    if (m.MenuTexts.size() != size_t(kMenuCount)) report.Problem("MenuTexts", "needs the five tab buttons (ids 0 to 4)");
    for (size_t i = 0; i < m.MenuTexts.size(); ++i) report.Require(m.MenuTexts[i], engine::Str("MenuTexts[", i, "]"));
    for (size_t i = 0; i < m.PanelButtons.size(); ++i) report.Require(m.PanelButtons[i], engine::Str("PanelButtons[", i, "]"));
    report.Require(m.Game, "Game");
    report.Require(m.Gallery, "Gallery");
    report.Require(m.About, "About");
    report.Require(m.Quit, "Quit");
    report.Require(m.parentMenu, "parentMenu");
    report.Require(m._levelsPanelButtonsCG, "_levelsPanelButtonsCG");
    // The checks below all need the view, so a missing one ends the method here. A view without
    // content counts as 0 panels.
    if (!report.Require(m.levelView, "levelView")) return;
    const engine::ui::ScrollSnap& view = *m.levelView.get();
    const engine::ui::RectTransform* content = view.content.get();
    const size_t panels = content ? content->transform().childCount() : 0;
    if (m.TargetColor.size() < panels) report.Problem("TargetColor", engine::Str("needs a colour for each of the ", panels, " level panels"));
    if (m.ps.size() < panels) report.Problem("ps", engine::Str("needs particles for each of the ", panels, " level panels"));
    for (size_t i = 0; i < m.ps.size(); ++i) report.Require(m.ps[i], engine::Str("ps[", i, "]"));
    for (size_t i = 0; i < panels; ++i)
        if (!content->transform().GetChild(i)->gameObject().GetComponent<Panel>())
            report.Problem("levelView", engine::Str("level panel ", i, " (\"", content->transform().GetChild(i)->gameObject().path(),
                                                    "\") has no Panel"));
}

engine::InputPlayer* VFXMenu::PlayerUI() const {
    ControllerManager* cm = ControllerManager::Instance();
    return cm ? cm->playerUI() : nullptr;
}

// A true result also means that PlayerUI is not null, which is why the per-tab updates use that
// pointer without testing it again.
bool VFXMenu::UiActive() const {
    const engine::InputPlayer* p = PlayerUI();
    return p && p->isActive();
}

// An unknown id or an unset reference gives null. FadeToPanel accepts that: it fades the old group
// out and fades nothing in.
engine::ui::CanvasGroup* VFXMenu::TabGroup(int id) const {
    switch (id) {
        case kGame: return Game.get();
        case kOptions: return PauseOptions.get();
        case kGallery: return Gallery.get();
        case kAbout: return About.get();
        case kQuit: return Quit.get();
        default: return nullptr;
    }
}

void VFXMenu::Awake() {
    // The Options tab is the persistent pause panel, in its menu mode since home was loaded.
    GameManager* gm = GameManager::Instance();
    // Has to come before SetNavigation, which needs the pause controller. Without a pause panel,
    // PauseOptions keeps the value it already had.
    if (gm && gm->PausePanel()) {
        _pauseController = gm->PausePanel();
        PauseOptions = _pauseController->_canvasGroup;
    }
    SetNavigation();
    // Taken once and used by every later FadeCamera; with no main camera at this point the
    // background fades are skipped.
    _camera = engine::Camera::main();
    for (auto& b : MenuTexts)
        if (MenuButton* m = b.get()) m->Initialize(Italic, Regular);
    // The tabs pass Italic and Regular; these pass Regular twice, so both of their states use the
    // same font.
    for (auto& b : PanelButtons)
        if (MenuButton* m = b.get()) m->Initialize(Regular, Regular);
    // Quitting is the desktop's; a phone leaves by its home button.
    if (CurrentPlatform() == Platform::Android && MenuTexts.size() > size_t(kQuit))
        if (MenuButton* q = MenuTexts[kQuit].get()) q->gameObject().SetActive(false);
    if (G::AspectRatio() == AspectRatio::ar_4_3) TabletAdaptation();
    else SmallScreenAdaptation();
    if (gm) gm->FadeIn(1.5f, true);
}

// Links the Options tab and the music slider both ways: down from the tab enters the pause panel,
// up from the slider returns. Nothing is linked unless both ends exist, so there is no one-way
// path.
void VFXMenu::SetNavigation() {
    if (MenuTexts.size() <= size_t(kOptions)) return;
    MenuButton* tab = MenuTexts[kOptions].get();
    PausePanelController* panel = _pauseController.get();
    engine::ui::Selectable* music = panel ? panel->musicSlider.get() : nullptr;
    // The tab button may not have taken its button yet: the menu can wake first.
    engine::ui::Button* button = !tab ? nullptr : tab->button ? tab->button.get() : tab->GetComponent<engine::ui::Button>();
    if (!button || !music) return;
    button->navigation.selectOnDown = music;
    music->navigation.selectOnUp = button;
}

void VFXMenu::TabletAdaptation() {
    if (transform().childCount() == 0) return;
    transform().GetChild(0)->SetLocalScale(engine::Vec3(0.9f));
}

// Enlarges the row of tabs, reached as the parent of the first tab, and gives the About texts one
// font size. The scale is set, not multiplied, so a second call changes nothing.
void VFXMenu::SmallScreenAdaptation() {
    if (!MenuTexts.empty())
        if (MenuButton* first = MenuTexts[0].get())
            if (engine::Transform* row = first->transform().parent()) row->SetLocalScale(engine::Vec3(1.2f));
    if (engine::ui::ScrollRect* about = _aboutScroll.get()) {
        std::vector<engine::ui::Text*> texts;
        about->gameObject().GetComponentsInChildren(texts, true);
        for (engine::ui::Text* t : texts) t->fontSize = 38;
    }
}

void VFXMenu::Start() { StartRoutine(Opening(), "Opening"); }

engine::Routine VFXMenu::Opening() {
    // The usual length is kept here while the field holds 1.5 for the opening fades. It is put
    // back after the two frame waits, so the first PanelChange below already uses the usual
    // length, while the fades in progress keep 1.5.
    const float seconds = Seconds;
    Seconds = 1.5f;
    for (int i = 0; i < int(ps.size()); ++i) SetParticles(i, TransparentWhite);
    for (engine::ui::CanvasGroup* g : {Game.get(), parentMenu.get()}) {
        if (!g) continue;
        // The group takes no interaction until its fade ends. The callback holds a Ref and tests
        // it, so it does not touch a group that has gone by then.
        g->interactable = false;
        engine::tween::KillTweensOf(*g);
        engine::Ref<engine::ui::CanvasGroup> ref = g;
        engine::tween::Fade(*g, 1, Seconds).OnComplete([ref] {
            if (engine::ui::CanvasGroup* done = ref.get()) done->interactable = true;
        });
    }
    // FadeToPanel fades out whatever currentMenu holds, so the first tab change needs Game
    // recorded here.
    currentMenu = Game;
    // Gallery and About are switched off only after these two frame ends. FadeToPanel activates
    // the chosen one again when its tab opens.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    if (engine::ui::CanvasGroup* g = Gallery.get()) g->gameObject().SetActive(false);
    if (engine::ui::CanvasGroup* g = About.get()) g->gameObject().SetActive(false);
    Seconds = seconds;
    engine::ui::ScrollSnap* view = levelView.get();
    const SaveData* data = DataInterface::Data();
    if (view) {
        // Runs from the last panel down, so a removal does not shift the indexes still to be
        // tested. Panel 0 is never removed, and without save data it is the only one left. With 4
        // panels and LivelliVisti holding just 1, panels 3 and 2 go while 0 and 1 stay.
        for (int i = view->panelCount() - 1; i >= 1; --i) {
            const bool seen = data && data->LivelliVisti &&
                              std::find(data->LivelliVisti->begin(), data->LivelliVisti->end(), i) != data->LivelliVisti->end();
            if (!seen) view->RemovePanel(i);
        }
        const int last = data ? data->LastLevel : 0;
        if (view->panelCount() == 1) {
            if (engine::ui::Button* b = view->previousButton.get()) b->gameObject().SetActive(false);
            if (engine::ui::Button* b = view->nextButton.get()) b->gameObject().SetActive(false);
            view->SetUseSwipeGestures(false);
            PanelChange();
        } else if (last != 0) {
            view->GoToPanel(last);  // clamped to the panels left; its notification applies the panel
        } else {
            // Without a GoToPanel there is no notification to rely on, so PanelChange is called
            // directly, here and in the single-panel case.
            PanelChange();
        }
    }
    if (!MenuTexts.empty())
        if (MenuButton* b = MenuTexts[0].get()) b->Select();
    co_await engine::WaitForSeconds(2);
    // This is what opens the per-tab input, because UiActive tests the player's active state.
    if (engine::InputPlayer* p = PlayerUI()) p->SetActive(true);
    opened_ = true;
}

void VFXMenu::Update() {
    for (int i = 0; i < int(MenuTexts.size()); ++i) {
        MenuButton* b = MenuTexts[size_t(i)].get();
        if (!b) continue;
        // The state is compared first, so ForceSelected is called only on a change and not in
        // every frame.
        if (i == currentMenuId_ && !b->IsForcedSelected()) b->ForceSelected(true);
        else if (i != currentMenuId_ && b->IsForcedSelected()) b->ForceSelected(false);
    }
    // For example, a click that moves the id from 0 to 2 leaves the two different at the next
    // Update, which reads no tab input and copies 2 into lastMenuId_. The gallery input runs from
    // the Update after that.
    if (currentMenuId_ == lastMenuId_) {
        switch (currentMenuId_) {
            case kAbout: AboutMenu_Update(); break;
            case kGallery: GalleryMenu_Update(); break;
            case kGame: GameMenu_Update(); break;
            default: break;
        }
    }
    // Has to stay after the switch: copied before it, the two ids would match every time and the
    // one-frame wait would be lost.
    lastMenuId_ = currentMenuId_;
    if (engine::InputPlayer* p = PlayerUI(); p && p->GetButtonDown(kSelectTabAction))
        if (size_t(currentMenuId_) < MenuTexts.size())
            if (MenuButton* b = MenuTexts[size_t(currentMenuId_)].get()) b->Select();
}

void VFXMenu::GameMenu_Update() {
    if (!UiActive()) return;
    engine::InputPlayer* p = PlayerUI();
    engine::ui::ScrollSnap* view = levelView.get();
    if (view && p->GetButtonDown(kNextPanelAction)) view->NextPanel();
    if (view && p->GetButtonDown(kPreviousPanelAction)) view->PreviousPanel();
    if (LastControllerVersion() != ControllerVersion::Keyboard && p->GetButtonDown(kConfirmLevelAction)) LoadLevel();
}

void VFXMenu::GalleryMenu_Update() {
    if (!UiActive()) return;
    GalleryController* gallery = _galleryController.get();
    if (!gallery) return;
    engine::InputPlayer* p = PlayerUI();
    // GetButton reports a held button, unlike the GetButtonDown of the Game tab, so the gallery
    // scrolls in each frame while the action is held.
    if (p->GetButton(kScrollAction)) gallery->Scroll(true);
    else if (p->GetNegativeButton(kScrollAction)) gallery->Scroll(false);
}

void VFXMenu::AboutMenu_Update() {
    if (!UiActive()) return;
    engine::InputPlayer* p = PlayerUI();
    float rate = 0;
    if (p->GetButton(kScrollAction) || p->GetButton(kScrollSecondaryAction)) rate = 0.5f;
    else if (p->GetNegativeButton(kScrollAction) || p->GetNegativeButton(kScrollSecondaryAction)) rate = -0.5f;
    else return;
    // The rate is in normalised units per second, so the speed does not depend on the frame rate:
    // at 0.5, a frame of 0.02 s moves the position by 0.01, and the whole text takes about two
    // seconds.
    if (engine::ui::ScrollRect* s = _aboutScroll.get())
        s->SetVerticalNormalizedPosition(s->verticalNormalizedPosition() + engine::Time::DeltaTime() * rate);
}

void VFXMenu::OnButtonClick(int id) {
    if (id == currentMenuId_) return;
    // Tested before the id changes, because the old id tells that the Options tab is being left,
    // which is when the options are saved.
    if (currentMenuId_ == kOptions)
        if (GameManager* gm = GameManager::Instance()) gm->SaveOptions();
    currentMenuId_ = id;
    const Color panelColor = size_t(CurrentPanel) < TargetColor.size() ? TargetColor[size_t(CurrentPanel)] : Color::Black();
    switch (id) {
        case kGame:
        case kOptions:
            FadeToPanel(TabGroup(id), panelColor, Color::White(), id == kGame);
            // Gallery, About and Quit leave the tab texts black, so coming back needs the panel's
            // own text colour again. This also restarts the panel's particles from transparent.
            PanelChange();
            break;
        case kGallery:
        case kAbout:
        case kQuit:
            FadeToPanel(TabGroup(id), Color::White(), TransparentWhite, false);
            FadeButtons(MenuTexts, Color::Black());
            break;
        default: break;
    }
}

// The old group fades out in half of Seconds and the new one waits that long before it fades in.
// With Seconds at 0.3 the old one is gone at 0.15 s, when the new one starts, and the new one is
// full at 0.45 s.
void VFXMenu::FadeToPanel(engine::ui::CanvasGroup* group, const Color& background, const Color& particles, bool enabled) {
    const float s = Seconds;
    if (engine::Camera* cam = _camera.get()) engine::tween::KillTweensOf(*cam);
    if (engine::ui::CanvasGroup* old = currentMenu.get(); old && old != group) {
        // A fade-in still pending on the old group would otherwise finish later and enable a tab
        // that has been left.
        engine::tween::KillTweensOf(*old);
        engine::Ref<engine::ui::CanvasGroup> ref = old;
        engine::tween::Fade(*old, 0, s / 2).OnComplete([ref] { CanvasGroupExt::SetCanvas(ref.get(), false); });
    }
    currentMenu = group;
    if (group) {
        engine::tween::KillTweensOf(*group);
        // Needed because Opening deactivates Gallery and About. With the alpha at 0 the group
        // stays invisible during the delay.
        group->gameObject().SetActive(true);
        group->SetAlpha(0);
        engine::Ref<engine::ui::CanvasGroup> ref = group;
        engine::tween::Fade(*group, 1, s).SetDelay(s / 2).OnComplete([ref] { CanvasGroupExt::SetCanvas(ref.get(), true); });
    }
    FadeCamera(background, s);
    FadeParticles(CurrentPanel, particles, s);
    // OnButtonClick passes true for the Game tab alone, so these buttons fade out on the other
    // four. The flag is captured by value, so the callback applies the state this fade was started
    // for.
    if (engine::ui::CanvasGroup* g = _levelsPanelButtonsCG.get()) {
        engine::tween::KillTweensOf(*g);
        engine::Ref<engine::ui::CanvasGroup> ref = g;
        engine::tween::Fade(*g, enabled ? 1.0f : 0.0f, s).OnComplete([ref, enabled] { CanvasGroupExt::SetCanvas(ref.get(), enabled); });
    }
}

// The old index is saved before the view's is read. When both are the same panel, as after a tab
// change, the second particle fade kills the first on the shared renderer, so the particles end
// white and not transparent.
void VFXMenu::PanelChange() {
    SetParticles(CurrentPanel, TransparentWhite);
    const int old = CurrentPanel;
    if (const engine::ui::ScrollSnap* view = levelView.get()) CurrentPanel = view->currentPanel();
    const Color c = LogoOstra::IsLightPanel(CurrentPanel) ? Color::Black() : Color::White();
    FadeButtons(MenuTexts, c);
    if (PausePanelController* panel = _pauseController.get()) panel->SetColor(c);
    FadeButtons(PanelButtons, c);
    FadeParticles(old, TransparentWhite, Seconds);
    FadeParticles(CurrentPanel, Color::White(), Seconds);
    if (size_t(CurrentPanel) < TargetColor.size()) FadeCamera(TargetColor[size_t(CurrentPanel)], Seconds);
    FollowPanel();
}

void VFXMenu::FollowPanel() {
    // The selection stays in view: "down" from the Game tab, and a selection left on another panel's
    // button, go to the current panel's button.
    engine::ui::ScrollSnap* view = levelView.get();
    // The cast also rejects a negative index, since -1 becomes a huge size_t.
    if (!view || !view->content || size_t(CurrentPanel) >= view->content->transform().childCount()) return;
    engine::Transform& panel = *view->content->transform().GetChild(size_t(CurrentPanel));
    auto* button = panel.gameObject().GetComponentInChildren<engine::ui::Button>();
    if (!button) return;
    if (!MenuTexts.empty())
        if (MenuButton* tab = MenuTexts[kGame].get(); tab && tab->button) tab->button->navigation.selectOnDown = button;
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    // The selection is left alone when there is none, while the event system is in the middle of
    // changing it, or when the button already has it.
    if (!selected || es->alreadySelecting() || selected == &button->gameObject()) return;
    // Climbs the parents of the selected object. Only a selection found under the view's content
    // is moved; one elsewhere, such as on a tab outside it, stays.
    for (engine::Transform* t = selected->transform().parent(); t; t = t->parent())
        if (t == &view->content->transform()) {
            es->SetSelectedGameObject(&button->gameObject());
            return;
        }
}

// Down from the Gallery tab leads to the given button until another call replaces it. The call
// does nothing if the tab has not taken its button yet.
void VFXMenu::SetLastArtInGallery(engine::ui::Button* b) {
    if (MenuTexts.size() <= size_t(kGallery)) return;
    if (MenuButton* tab = MenuTexts[kGallery].get(); tab && tab->button) tab->button->navigation.selectOnDown = b;
}

void VFXMenu::FadeButtons(const std::vector<engine::Ref<MenuButton>>& buttons, const Color& c) {
    for (auto& r : buttons)
        if (MenuButton* b = r.get()) b->Fade(c, Seconds);
}

// SetTarget lets KillTweensOf find this tween. Without it an earlier fade would keep running and
// both would write backgroundColor.
void VFXMenu::FadeCamera(const Color& c, float seconds) {
    engine::Camera* cam = _camera.get();
    if (!cam) return;
    engine::tween::KillTweensOf(*cam);
    engine::Ref<engine::Camera> ref = cam;
    engine::tween::To([ref] { return ref ? ref->backgroundColor : Color::Black(); },
                      [ref](Color v) {
                          if (engine::Camera* k = ref.get()) k->backgroundColor = v;
                      },
                      c, seconds)
        .SetTarget(*cam);
}

// Sets the colour at once. A running fade is killed first, or its next step would overwrite this
// colour.
void VFXMenu::SetParticles(int panel, const Color& c) {
    if (panel < 0 || size_t(panel) >= ps.size()) return;
    engine::Renderer* r = ps[size_t(panel)].get();
    if (!r) return;
    engine::tween::KillTweensOf(*r);
    if (engine::Material* m = r->material()) m->SetColor(kParticleColor, c);
}

// The material is fetched from the renderer at each step and not captured, so the tween keeps no
// raw pointer to it.
void VFXMenu::FadeParticles(int panel, const Color& c, float seconds) {
    if (panel < 0 || size_t(panel) >= ps.size()) return;
    engine::Renderer* r = ps[size_t(panel)].get();
    if (!r) return;
    engine::tween::KillTweensOf(*r);
    engine::Ref<engine::Renderer> ref = r;
    engine::tween::To(
        [ref] {
            engine::Renderer* k = ref.get();
            engine::Material* m = k ? k->material() : nullptr;
            return m ? m->GetColor(kParticleColor) : Color::White();
        },
        [ref](Color v) {
            if (engine::Renderer* k = ref.get())
                if (engine::Material* m = k->material()) m->SetColor(kParticleColor, v);
        },
        c, seconds)
        .SetTarget(*r);
}

void VFXMenu::LoadLevel() {
    // Once: a gamepad's confirm button both presses the Play button and is the start action.
    if (loadingLevel_) return;
    // Nothing in the class sets this back, so one menu component starts at most one level.
    loadingLevel_ = true;
    if (ControllerManager* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(false);
    // Ends Opening if it is still waiting, so it cannot switch the input player on during the
    // load.
    StopAllRoutines();
    engine::ui::ScrollSnap* view = levelView.get();
    // The panel index is passed on as the level number: panel 3 asks the game manager for level 3.
    // CurrentPanel is used only without a view.
    const int level = view ? view->currentPanel() : CurrentPanel;
    if (view) view->SetUseSwipeGestures(false);
    if (engine::ui::CanvasGroup* g = parentMenu.get()) g->interactable = false;
    Seconds = 2;
    if (view && view->content && size_t(CurrentPanel) < view->content->transform().childCount())
        if (auto* panel = view->content->transform().GetChild(size_t(CurrentPanel))->gameObject().GetComponent<Panel>())
            panel->Transition();
    Color faded = Color::White();
    if (!PanelButtons.empty())
        if (MenuButton* first = PanelButtons[0].get(); first && first->testo) faded = first->testo->color;
    // Only the alpha goes to 0; the colour stays that of the first button's text, so the buttons
    // vanish without a change of hue.
    faded.a = 0;
    for (auto& r : PanelButtons)
        if (MenuButton* b = r.get()) b->Fade(faded, 2);
    FadeParticles(CurrentPanel, TransparentWhite, 2);
    if (engine::ui::CanvasGroup* g = parentMenu.get()) {
        // Opening's fade on this group may still be running, and its callback would make the group
        // interactable again.
        engine::tween::KillTweensOf(*g);
        engine::tween::Fade(*g, 0, 2);
    }
    if (GameManager* gm = GameManager::Instance()) gm->LoadLevel(level);
}

void VFXMenu::QuitGame() {
    engine::Log("Quitting from the main menu");
    engine::Engine::Current().Quit();
}

}  // namespace game
