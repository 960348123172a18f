// The world's living components: timed blends and movers, billboards and texture animations,
// directional sprites and their controllers.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/AnimatorSpeed.h"
#include "game/world/Billboarder.h"
#include "game/world/CameraBillboards.h"
#include "game/world/CameraSolidColorLerpTime.h"
#include "game/world/DynamicBillboards.h"
#include "game/world/Flipbooks.h"
#include "game/world/ForestaBillboard.h"
#include "game/world/HSVSprite.h"
#include "game/world/LightSpectrumLerp.h"
#include "game/world/MaterialLerps.h"
#include "game/world/Movers.h"
#include "game/world/PersonController.h"
#include "game/world/PlayerBillboards.h"
#include "game/world/Rotators.h"
#include "game/world/SpriteManager.h"
#include "game/world/TransformLerps.h"

namespace game {

// Registers the component classes of this part of the world with the engine's type system, one
// call per class. It keeps no state of its own and takes its class definitions from the headers
// included above. The calls run in three groups: timed blends and continuous movers, then
// billboards and texture animations, then sprites and their controllers. The distance spheres, the
// player goal blend and the collision pushers are not in this list.
void RegisterLivingWorldTypes() {
    ENGINE_REGISTER(CameraSolidColorLerpTime);
    ENGINE_REGISTER(MaterialColorLerpTime);
    ENGINE_REGISTER(MaterialLerpTime);
    ENGINE_REGISTER(MaterialPropertyLerpTime);
    ENGINE_REGISTER(PositionLerpOverTime);
    ENGINE_REGISTER(RotationLerpTime);
    ENGINE_REGISTER(ScaleOverTime);
    ENGINE_REGISTER(LightSpectrumLerp);
    ENGINE_REGISTER(PingPongMovement);
    ENGINE_REGISTER(MoveTowards);
    ENGINE_REGISTER(MaterialOffsetSpeed);
    ENGINE_REGISTER(ConstantRotation);
    ENGINE_REGISTER(ConstantRotationY);
    ENGINE_REGISTER(AutoRot);
    ENGINE_REGISTER(CopyRot);
    ENGINE_REGISTER(RandomRotationAngle);
    ENGINE_REGISTER(ChangeLocalPosition);

    // From here to AnimatorSpeed come the components that face the camera or animate a texture,
    // sprite or animator.
    ENGINE_REGISTER(Billboard);
    ENGINE_REGISTER(VerticalBillboard);
    ENGINE_REGISTER(PositionBillboard);
    ENGINE_REGISTER(MostroBillboard);
    ENGINE_REGISTER(LookAtCamera);
    ENGINE_REGISTER(RotaiaBillboard);
    ENGINE_REGISTER(DynamicPositionBillboard);
    ENGINE_REGISTER(DynamicBillboardMontagnetta);
    ENGINE_REGISTER(ForestaBillboard);
    ENGINE_REGISTER(AnimatedTextureUV);
    ENGINE_REGISTER(AnimazioneAcqua);
    ENGINE_REGISTER(AnimatedTextureSwitch);
    ENGINE_REGISTER(HSVSprite);
    ENGINE_REGISTER(AnimatorSpeed);

    ENGINE_REGISTER(SpriteManager);
    ENGINE_REGISTER(Billboarder);
    ENGINE_REGISTER(PersonController);
    // The derived form names PersonController as the base class. The base is registered on the
    // line before, so keep the two together and in this order.
    ENGINE_REGISTER_DERIVED(PersonPlayerController, PersonController);
}

}  // namespace game
