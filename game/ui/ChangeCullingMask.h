// Sets the main camera's culling mask when the scene starts.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace game {

class ChangeCullingMask : public engine::Behaviour {
public:
    engine::LayerMask newCullingMask;

    static void Describe(engine::TypeBuilder<ChangeCullingMask>& t) { ENGINE_FIELD(t, newCullingMask); }

protected:
    void Start() override {
        if (engine::Camera* cam = engine::Camera::main()) cam->cullingMask = newCullingMask.value;
    }
};

}  // namespace game
