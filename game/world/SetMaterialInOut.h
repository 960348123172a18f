// SetMaterialInOut: the renderer's material replaced by InsideMaterial while the player is inside and by
// OutsideMaterial outside.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/TriggerVolume.h"

namespace game {

class SetMaterialInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    engine::Ref<engine::Renderer> TargetRenderer;
    std::shared_ptr<engine::Material> InsideMaterial;
    std::shared_ptr<engine::Material> OutsideMaterial;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<SetMaterialInOut>& t);
    static void CheckAuthoring(const SetMaterialInOut& c, engine::SceneCheckReport& report);
};

}  // namespace game
