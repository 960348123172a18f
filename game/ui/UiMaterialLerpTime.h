// Blends a raw image's material from material1's values to material2's over Seconds of game time
// (standing still while paused), then switches itself off. Switched off, it goes back to a copy of
// material1 as it was at start, so a later blend starts from those values again.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class UiMaterialLerpTime : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> material1;
    std::shared_ptr<engine::Material> material2;
    std::shared_ptr<engine::Material> originalMaterial;  // a copy of material1 made at start
    engine::Ref<engine::ui::RawImage> rend;             // its own raw image when empty
    float Seconds = 0;
    float timePassed = 0;
    float LerpFloat = 0;

    static void Describe(engine::TypeBuilder<UiMaterialLerpTime>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Restore();
    void Apply(float factor);
    bool started_ = false;
};

}  // namespace game
