// The world's component types: distance spheres, trigger volumes, animated textures.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/world/AppearDisappear.h"
#include "game/world/AppearDisappearLoop.h"
#include "game/world/BackgroundColorSphere.h"
#include "game/world/CallFunctionOnEnable.h"
#include "game/world/ChangeTagOnTrigger.h"
#include "game/world/CheckMultipleTriggers.h"
#include "game/world/ConstantForce.h"
#include "game/world/EnableDisable.h"
#include "game/world/EnableDisableOnDistance.h"
#include "game/world/FalsePerspective.h"
#include "game/world/FlySpeedSphere.h"
#include "game/world/FogColorSphere.h"
#include "game/world/FogDensitySphere.h"
#include "game/world/ForestaGradientLerpSphere.h"
#include "game/world/LerpUiColorOnPlayerPosition.h"
#include "game/world/MaterialLerpSphere.h"
#include "game/world/MaterialLerpSphereVero.h"
#include "game/world/MovementLerpOverPlayerPosition.h"
#include "game/world/ParticleLerpSphere.h"
#include "game/world/ParticleRateOnDistance.h"
#include "game/world/ParticleStartSizeSphere.h"
#include "game/world/PlayerGoalBlend.h"
#include "game/world/PositionLerpSphere.h"
#include "game/world/RotationLerpSphere.h"
#include "game/world/ScaleLerpSphere.h"
#include "game/world/ScaleUiImageOnPlayerPosition.h"
#include "game/world/ScatteringLerpSphere.h"
#include "game/world/SetMaterialInOut.h"
#include "game/world/SetNewParent.h"
#include "game/world/SetRenderQueueInOut.h"
#include "game/world/TriggerAppearDisappear.h"
#include "game/world/TriggerAppearDisappearInOut.h"
#include "game/world/TriggerAppearDisappearInOutLoop.h"
#include "game/world/TriggerAppearLoop.h"
#include "game/world/TriggerCallFunction.h"
#include "game/world/TriggerEnableDisable.h"
#include "game/world/TriggerEnableDisableInOut.h"
#include "game/world/TriggerEnableTorque.h"
#include "game/world/TriggerFlipParticella.h"
#include "game/world/TriggerHideLoop.h"
#include "game/world/TriggerMaterialPropertyLerp.h"
#include "game/world/TriggerParticleEmission.h"
#include "game/world/TriggerParticleEmissionInOut.h"
#include "game/world/TriggerParticleGradient.h"
#include "game/world/TriggerRendererOnOff.h"
#include "game/world/TriggerSetParent.h"
#include "game/world/TriggerTextureSwitch.h"
#include "game/world/WaitAppearDisappear.h"
#include "game/world/WaitEnableDisable.h"

namespace game {

// Registers the world's component types in one pass. ENGINE_REGISTER takes a class alone, while
// ENGINE_REGISTER_DERIVED also names its base. The two bases named this way, DistanceSphere and
// PlayerGoalBlend, are themselves registered ahead of the types that refer to them, and the list
// keeps that order.
void RegisterWorldTypes() {
    ENGINE_REGISTER(AnimateSpriteUV);

    // Base of the derived entries that follow; a new sphere type built on it belongs below this
    // line.
    ENGINE_REGISTER(DistanceSphere);
    ENGINE_REGISTER_DERIVED(BackgroundColorSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FogColorSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FogDensitySphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ScatteringLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(MaterialLerpSphere, DistanceSphere);
    // Names DistanceSphere as its base, not MaterialLerpSphere, despite the similar name.
    ENGINE_REGISTER_DERIVED(MaterialLerpSphereVero, DistanceSphere);
    ENGINE_REGISTER_DERIVED(PositionLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(RotationLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ScaleLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FalsePerspective, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ParticleLerpSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(ParticleStartSizeSphere, DistanceSphere);
    ENGINE_REGISTER_DERIVED(FlySpeedSphere, DistanceSphere);
    // Registered without a base, unlike the spheres above, so nothing here ties it to
    // DistanceSphere.
    ENGINE_REGISTER(ForestaGradientLerpSphere);
    ENGINE_REGISTER(ParticleRateOnDistance);
    // The second base, placed before the three types that name it.
    ENGINE_REGISTER(PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(LerpUiColorOnPlayerPosition, PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(MovementLerpOverPlayerPosition, PlayerGoalBlend);
    ENGINE_REGISTER_DERIVED(ScaleUiImageOnPlayerPosition, PlayerGoalBlend);

    // TriggerVolume has no entry in this list. Its constructor is protected, so it serves as a
    // base and is not created by itself; components that derive from it, such as TriggerSetParent,
    // use the plain form, and that relation is not stated here.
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
    // Has no exit handler, so its effect outlasts the visit, whereas TriggerParticleEmissionInOut
    // just above reverses its own on exit.
    ENGINE_REGISTER(TriggerParticleGradient);
    ENGINE_REGISTER(TriggerFlipParticella);
    ENGINE_REGISTER(TriggerRendererOnOff);
    // Filters by layer number, while TriggerRendererOnOff above compares a tag.
    ENGINE_REGISTER(TriggerTextureSwitch);
    ENGINE_REGISTER(SetMaterialInOut);
    ENGINE_REGISTER(SetRenderQueueInOut);
    ENGINE_REGISTER(TriggerMaterialPropertyLerp);
    ENGINE_REGISTER(AppearDisappear);
    ENGINE_REGISTER(AppearDisappearLoop);
    // This type and WaitEnableDisable derive from TriggerVolume for its list switches, yet they
    // start from OnEnable and need no collider to enter. They differ on a repeated enable: this
    // one restarts its wait, the other lets the waits overlap.
    ENGINE_REGISTER(WaitAppearDisappear);
    ENGINE_REGISTER(WaitEnableDisable);
    ENGINE_REGISTER(EnableDisable);
    ENGINE_REGISTER(CallFunctionOnEnable);
    ENGINE_REGISTER(SetNewParent);
    ENGINE_REGISTER(EnableDisableOnDistance);
    ENGINE_REGISTER(ConstantForce);
}

}  // namespace game
