// Trigger volumes over renderers and materials (two-way: one state inside, the other outside):
//   TriggerRendererOnOff        renderers shown only while the player is inside
//   TriggerTextureSwitch        the main texture of its own material, switched by objects on a layer
//   SetMaterialInOut            the renderer's material replaced by InsideMaterial / OutsideMaterial
//   SetRenderQueueInOut         the render queue of the renderer's own material
//   TriggerMaterialPropertyLerp a float property of the renderers' own materials faded in and out
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerRendererOnOff : public TriggerVolume {
public:
    std::string TriggerTag = "Player";  // empty: the component removes itself when created
    RefList<engine::Renderer> renderers;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerRendererOnOff>& t);
};

class TriggerTextureSwitch : public TriggerVolume {
public:
    int TriggerLayer = 14;
    engine::Ref<engine::MeshRenderer> rend;  // its own, taken when it starts
    std::shared_ptr<engine::Texture2D> OriginalTexture;  // shown outside
    std::shared_ptr<engine::Texture2D> SwitchTexture;    // shown inside
    bool SetSwitchTextureAsOriginal = true;  // the configured texture outside, the authored one inside

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerTextureSwitch>& t);
    static void CheckAuthoring(const TriggerTextureSwitch& c, engine::SceneCheckReport& report);

private:
    void Show(const std::shared_ptr<engine::Texture2D>& texture);
};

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

class TriggerMaterialPropertyLerp : public TriggerVolume {
public:
    std::string TriggerTag = "Player";
    RefList<engine::Renderer> rend;  // the first one's value is where a fade starts
    std::string FloatName = "_DissolveAmount";
    float Seconds = 3;
    float enterValue = 1;
    float exitValue = 0;
    float startValue = 0;
    float timePassed = 0;
    float LerpFloat = 0;
    float updateValue = 0;

    // Fades the property of every renderer from its current value to endValue over Seconds.
    engine::Routine Fade(float endValue);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerMaterialPropertyLerp>& t);
    static void CheckAuthoring(const TriggerMaterialPropertyLerp& c, engine::SceneCheckReport& report);
};

}  // namespace game
