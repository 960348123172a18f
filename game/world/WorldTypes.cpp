// The world's component types: distance spheres, trigger volumes, animated textures.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/ActivationMembers.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/world/AppearTriggers.h"
#include "game/world/ComponentTriggers.h"
#include "game/world/ConstantForce.h"
#include "game/world/FlySpeedSphere.h"
#include "game/world/ForestaGradientLerpSphere.h"
#include "game/world/MaterialSpheres.h"
#include "game/world/ParticleRateOnDistance.h"
#include "game/world/ParticleSpheres.h"
#include "game/world/ParticleTriggers.h"
#include "game/world/PlayerGoalBlends.h"
#include "game/world/RendererTriggers.h"
#include "game/world/SceneSettingSpheres.h"
#include "game/world/TransformSpheres.h"

namespace game {

void RegisterWorldTypes() {
    ENGINE_REGISTER(AnimateSpriteUV);

    ENGINE_REGISTER(DistanceSphere);
    ENGINE_REGISTER_DERIVED(BackgroundColorSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FogColorSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FogDensitySphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ScatteringLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(MaterialLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(MaterialLerpSphereVero, DistanceSphere);
    ENGINE_REGISTER_DERIVED(PositionLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(RotationLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ScaleLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FalsePerspective, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ParticleLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ParticleStartSizeSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FlySpeedSphere, DistanceSphere);
    ENGINE_REGISTER(ForestaGradientLerpSphere);
    ENGINE_REGISTER(ParticleRateOnDistance);
    ENGINE_REGISTER(PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(LerpUiColorOnPlayerPosition, PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(MovementLerpOverPlayerPosition, PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(ScaleUiImageOnPlayerPosition, PlayerGoalBlend);

    ENGINE_REGISTER(TriggerAppearDisappear);
    ENGINE_REGISTER(TriggerAppearLoop);
    ENGINE_REGISTER(TriggerHideLoop);
    ENGINE_REGISTER(TriggerAppearDisappearInOut);
    ENGINE_REGISTER(TriggerAppearDisappearInOutLoop);
    ENGINE_REGISTER(TriggerEnableDisable);
    ENGINE_REGISTER(TriggerEnableDisableInOut);
    ENGINE_REGISTER(TriggerEnableTorque);
    ENGINE_REGISTER(TriggerCallFunction);
    ENGINE_REGISTER(TriggerSetParent);
    ENGINE_REGISTER(ChangeTagOnTrigger);
    ENGINE_REGISTER(CheckMultipleTriggers);
    ENGINE_REGISTER(TriggerParticleEmission);
    ENGINE_REGISTER(TriggerParticleEmissionInOut);
    ENGINE_REGISTER(TriggerParticleGradient);
    ENGINE_REGISTER(TriggerFlipParticella);
    ENGINE_REGISTER(TriggerRendererOnOff);
    ENGINE_REGISTER(TriggerTextureSwitch);
    ENGINE_REGISTER(SetMaterialInOut);
    ENGINE_REGISTER(SetRenderQueueInOut);
    ENGINE_REGISTER(TriggerMaterialPropertyLerp);
    ENGINE_REGISTER(AppearDisappear);
    ENGINE_REGISTER(AppearDisappearLoop);
    ENGINE_REGISTER(WaitAppearDisappear);
    ENGINE_REGISTER(WaitEnableDisable);
    ENGINE_REGISTER(EnableDisable);
    ENGINE_REGISTER(CallFunctionOnEnable);
    ENGINE_REGISTER(SetNewParent);
    ENGINE_REGISTER(EnableDisableOnDistance);
    ENGINE_REGISTER(ConstantForce);
}

}  // namespace game
