// Turns a character's sprite child towards each camera just before it draws, with the character's up.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace game {

class Billboarder : public engine::Behaviour {
public:
    bool billboardV = true;       // also tilt with the camera's pitch
    bool pointAtCamera = false;   // face the camera's position rather than its viewing direction

    // The work for one camera about to draw (the pre-render list calls it).
    void OnCameraPreRender(engine::Camera& camera);
    // The point the sprite looks at for a camera.
    static engine::Vec3 LookTarget(const engine::Vec3& sprite, const engine::Vec3& cameraPosition, const engine::Vec3& cameraForward,
                                   bool billboardV, bool pointAtCamera);

    static void Describe(engine::TypeBuilder<Billboarder>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
