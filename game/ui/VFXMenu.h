// The main menu of the home scene: five tabs (Game, Options, Gallery, About, Quit), the level
// selection with one panel per reached level, each with its background colour and particles, and the
// texts and logo that turn black on the light panels. It opens on the level last played and starts the
// level of the current panel.
//
// Tab ids: 0 Game, 1 Options, 2 Gallery, 3 About, 4 Quit (the index into MenuTexts). The interface
// input player's actions: 10 gives the open tab's button the selection; in the Game tab 17 / 18 go to
// the next / previous panel and 9 (not with the keyboard) starts the level; 19 scrolls the gallery, 19
// or 8 the About text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "game/ui/MenuButton.h"

namespace engine {
class InputPlayer;
}

namespace game {

class GalleryController;
class PausePanelController;

class VFXMenu : public engine::Behaviour {
public:
    enum MenuId { kGame = 0, kOptions = 1, kGallery = 2, kAbout = 3, kQuit = 4 };
    static constexpr int kMenuCount = 5;
    // The interface input player's actions the menu reads.
    static constexpr int kScrollSecondaryAction = 8, kConfirmLevelAction = 9, kSelectTabAction = 10;
    static constexpr int kNextPanelAction = 17, kPreviousPanelAction = 18, kScrollAction = 19;
    // The particle materials' colour property.
    static constexpr const char* kParticleColor = "_TintColor";

    std::vector<engine::Color> TargetColor;  // background per level panel
    engine::Color TransparentWhite{1, 1, 1, 0};
    std::vector<engine::Ref<engine::Renderer>> ps;  // particle renderer per level panel
    float Seconds = 0.3f;
    int CurrentPanel = 0;
    engine::Ref<engine::ui::ScrollSnap> levelView;
    std::vector<engine::Ref<MenuButton>> MenuTexts;     // the tab buttons, by menu id
    std::vector<engine::Ref<MenuButton>> PanelButtons;  // the buttons over the level panels
    std::string Regular, Italic;                        // fonts: not selected, selected tab
    engine::Ref<engine::ui::CanvasGroup> _levelsPanelButtonsCG;
    engine::Ref<engine::ui::CanvasGroup> parentMenu;
    // PauseOptions is the Options tab: the pause panel's own group, taken from the game manager.
    engine::Ref<engine::ui::CanvasGroup> Game, PauseOptions, Gallery, About, Quit;
    engine::Ref<GalleryController> _galleryController;
    engine::Ref<engine::ui::ScrollRect> _aboutScroll;
    engine::Ref<engine::ui::CanvasGroup> currentMenu;
    engine::Ref<PausePanelController> _pauseController;
    engine::Ref<engine::Camera> _camera;

    int CurrentMenuId() const { return currentMenuId_; }
    int LastMenuId() const { return lastMenuId_; }
    bool opened() const { return opened_; }  // the opening is over and the menu takes input

    void OnButtonClick(int id);
    void LoadLevel();
    void PanelChange();
    void SetLastArtInGallery(engine::ui::Button* b);
    void FadeButtons(const std::vector<engine::Ref<MenuButton>>& buttons, const engine::Color& c);
    void FadeToPanel(engine::ui::CanvasGroup* group, const engine::Color& background, const engine::Color& particles,
                     bool panelButtonsEnabled);
    void SetNavigation();
    void TabletAdaptation();
    void SmallScreenAdaptation();
    void GameMenu_Update();
    void GalleryMenu_Update();
    void AboutMenu_Update();
    // The Quit tab's confirmation: ends the game.
    void QuitGame();

    static void Describe(engine::TypeBuilder<VFXMenu>& t);
    // Five tab buttons and their groups, the level view, and a colour and particles for every panel.
    static void CheckAuthoring(const VFXMenu& m, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Opening();
    engine::InputPlayer* PlayerUI() const;
    engine::ui::CanvasGroup* TabGroup(int id) const;
    void FadeParticles(int panel, const engine::Color& c, float seconds);
    void SetParticles(int panel, const engine::Color& c);
    void FadeCamera(const engine::Color& c, float seconds);
    void FollowPanel();
    bool UiActive() const;

    int currentMenuId_ = 0;
    int lastMenuId_ = 0;
    bool opened_ = false;
    bool loadingLevel_ = false;
};

}  // namespace game
