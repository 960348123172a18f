// The sprite billboarder.
#include "game/world/Billboarder.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/world/PreRenderList.h"

namespace game {

// Keeps a sprite turned to the camera by joining a pre-render list while enabled. For each camera,
// OnCameraPreRender takes a point from LookTarget and looks at it with the parent's up vector.
void Billboarder::Describe(engine::TypeBuilder<Billboarder>& b) {
    ENGINE_FIELD(b, billboardV);
    ENGINE_FIELD(b, pointAtCamera);
}

void Billboarder::OnEnable() { PreRenderList<Billboarder>::Add(this); }

void Billboarder::OnDisable() { PreRenderList<Billboarder>::Remove(this); }

engine::Vec3 Billboarder::LookTarget(const engine::Vec3& sprite, const engine::Vec3& cameraPosition, const engine::Vec3& cameraForward,
                                     bool billboardV, bool pointAtCamera) {
    if (pointAtCamera) {
        // Mirrors the camera through the sprite, so the sprite looks away from it. A sprite at (0,
        // 1, 0) and a camera at (0, 3, -4) give (0, -1, 4), or (0, 1, 4) without billboardV.
        engine::Vec3 target = 2.0f * sprite - cameraPosition;
        if (!billboardV) target.y = sprite.y;
        return target;
    }
    engine::Vec3 f = cameraForward;
    if (!billboardV) f.y = 0;
    return sprite + f;
}

void Billboarder::OnCameraPreRender(engine::Camera& camera) {
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform* character = transform().parent();
    if (!character) {
        const std::string& name = gameObject().name();
        // An unparented clone is skipped without an error. The length test keeps size() - 7 from
        // wrapping around on short names.
        if (!(name.size() >= 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0))
            engine::LogError(engine::Str(name, " requires a parent object for a sprite billboarder to work"));
        return;
    }
    engine::Transform& t = transform();
    const engine::Transform& cam = camera.transform();
    t.LookAt(LookTarget(t.position(), cam.position(), cam.forward(), billboardV, pointAtCamera), character->up());
}

}  // namespace game
