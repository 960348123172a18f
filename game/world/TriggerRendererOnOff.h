// TriggerRendererOnOff: its renderers are shown only while the player is inside; without a tag it removes
// itself.
#pragma once

#include "engine/render/renderer.h"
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

}  // namespace game
