// TriggerTextureSwitch: the main texture of its own material instance, switched while an object of
// TriggerLayer is inside.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/world/TriggerVolume.h"

namespace game {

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

}  // namespace game
