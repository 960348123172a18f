// The world's component types: distance spheres, trigger volumes, animated textures.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/world/AnimateSpriteUV.h"
#include "game/world/FlySpeedSphere.h"
#include "game/world/ForestaGradientLerpSphere.h"
#include "game/world/MaterialSpheres.h"
#include "game/world/ParticleRateOnDistance.h"
#include "game/world/ParticleSpheres.h"
#include "game/world/PlayerGoalBlends.h"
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
}

}  // namespace game
