// The game interface's component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/ui/AnimateUiImageUV.h"
#include "game/ui/ChangeCanvasRenderCamera.h"
#include "game/ui/ChangeCullingMask.h"
#include "game/ui/ChangeEndColorOfUIColorOverTime.h"
#include "game/ui/CheckParentColor.h"
#include "game/ui/CopyTextColorFromTarget.h"
#include "game/ui/HorizontalTransformLerp.h"
#include "game/ui/Loghi.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/ScaleUiImageOverTime.h"
#include "game/ui/TextMeshColorUpdate.h"
#include "game/ui/UiImageColorOverTime.h"
#include "game/ui/UiMaterialLerpTime.h"
#include "game/ui/VFXMenu.h"

namespace game {

void RegisterUiTypes() {
    ENGINE_REGISTER(PausePanelController);
    ENGINE_REGISTER(Loghi);
    ENGINE_REGISTER(VFXMenu);
    // Interface effects.
    ENGINE_REGISTER(UiImageColorOverTime);
    ENGINE_REGISTER(ScaleUiImageOverTime);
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
