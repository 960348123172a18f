// The game interface's component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/ui/AnimateUiImageUV.h"
#include "game/ui/ChangButtonOnHover.h"
#include "game/ui/ChangeCanvasRenderCamera.h"
#include "game/ui/ChangeCullingMask.h"
#include "game/ui/ChangeEndColorOfUIColorOverTime.h"
#include "game/ui/CheckParentColor.h"
#include "game/ui/ControllerPrompt.h"
#include "game/ui/CopyTextColorFromTarget.h"
#include "game/ui/GalleryController.h"
#include "game/ui/GalleryItemDisplayer.h"
#include "game/ui/HorizontalTransformLerp.h"
#include "game/ui/LevelSelectionButton.h"
#include "game/ui/Loghi.h"
#include "game/ui/LogoOstra.h"
#include "game/ui/MenuButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/OptionsCursor.h"
#include "game/ui/Panel.h"
#include "game/ui/PassArtInfo.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/PlayButtonItemsDisplayer.h"
#include "game/ui/QuitController.h"
#include "game/ui/ScaleUiImageOverTime.h"
#include "game/ui/SwipeMenu.h"
#include "game/ui/TextMeshColorUpdate.h"
#include "game/ui/TitleMenu.h"
#include "game/ui/TutorialAltro.h"
#include "game/ui/TutorialCheck.h"
#include "game/ui/TutorialMovement.h"
#include "game/ui/TutorialRun.h"
#include "game/ui/UiImageColorOverTime.h"
#include "game/ui/UiMaterialLerpTime.h"
#include "game/ui/VFXMenu.h"
#include "game/ui/ViewOptions.h"

namespace game {

// Names the interface's component classes to the engine in one pass, in three groups: the pause,
// options and tutorial screens, the main menu with its gallery, and the interface effects. Every
// entry is a class name, so its header has to be included above; a new component needs both the
// include and a line here. The names need no prefix because the function sits inside namespace
// game.
void RegisterUiTypes() {
    ENGINE_REGISTER(PausePanelController);
    ENGINE_REGISTER(OptionsCursor);
    ENGINE_REGISTER(QuitController);
    ENGINE_REGISTER(ChangButtonOnHover);
    ENGINE_REGISTER(PauseMenu);
    ENGINE_REGISTER(ControllerPrompt);
    ENGINE_REGISTER(TutorialMovement);
    ENGINE_REGISTER(TutorialRun);
    ENGINE_REGISTER(TutorialAltro);
    ENGINE_REGISTER(TutorialCheck);
    // The class's own Describe lists its two controls and its two setters; this line only names
    // the class.
    ENGINE_REGISTER(ViewOptions);
    ENGINE_REGISTER(Loghi);
    // Main menu and gallery.
    ENGINE_REGISTER(MenuButton);
    // Works on other types of this group: it holds MenuButton and GalleryController references and
    // looks for a Panel on the level panels.
    ENGINE_REGISTER(VFXMenu);
    ENGINE_REGISTER(Panel);
    ENGINE_REGISTER(LevelSelectionButton);
    ENGINE_REGISTER(LogoOstra);
    ENGINE_REGISTER(TitleMenu);
    ENGINE_REGISTER(MenuManager);
    ENGINE_REGISTER(SwipeMenu);
    ENGINE_REGISTER(PassArtInfo);
    ENGINE_REGISTER(GalleryController);
    ENGINE_REGISTER(GalleryItemDisplayer);
    ENGINE_REGISTER(PlayButtonItemsDisplayer);
    // Interface effects.
    ENGINE_REGISTER(UiImageColorOverTime);
    ENGINE_REGISTER(ScaleUiImageOverTime);
    // Its Describe leaves originalMaterial out, since that copy is made in Start and is not a
    // scene value.
    ENGINE_REGISTER(UiMaterialLerpTime);
    ENGINE_REGISTER(CheckParentColor);
    ENGINE_REGISTER(CopyTextColorFromTarget);
    ENGINE_REGISTER(TextMeshColorUpdate);
    ENGINE_REGISTER(AnimateUiImageUV);
    ENGINE_REGISTER(HorizontalTransformLerp);
    ENGINE_REGISTER(ChangeEndColorOfUIColorOverTime);
    ENGINE_REGISTER(ChangeCanvasRenderCamera);
    ENGINE_REGISTER(ChangeCullingMask);
}

}  // namespace game
