// Gives a canvas its camera when the scene starts (a camera that lives in another scene, say).
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace game {

class ChangeCanvasRenderCamera : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Canvas> TargetCanvas;
    engine::Ref<engine::Camera> TargetCamera;

    static void Describe(engine::TypeBuilder<ChangeCanvasRenderCamera>& t) {
        ENGINE_FIELD(t, TargetCanvas);
        ENGINE_FIELD(t, TargetCamera);
    }

protected:
    void Start() override {
        if (engine::ui::Canvas* c = TargetCanvas.get()) c->worldCamera = engine::Ref<engine::Component>(TargetCamera.get());
    }
};

}  // namespace game
