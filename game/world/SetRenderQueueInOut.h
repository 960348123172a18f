// SetRenderQueueInOut: the render queue of a renderer's own material, InsideQueue while the player is inside
// and OutsideQueue outside.
#pragma once

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/TriggerVolume.h"

namespace game {

class SetRenderQueueInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    engine::Ref<engine::Renderer> TargetRenderer;
    int InsideQueue = 3000;
    int OutsideQueue = 0;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<SetRenderQueueInOut>& t);
    static void CheckAuthoring(const SetRenderQueueInOut& c, engine::SceneCheckReport& report);

private:
    engine::Material* material();  // the renderer's own instance, made when it starts
};

}  // namespace game
