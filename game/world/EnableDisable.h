// EnableDisable: each time it is enabled, switches components, colliders, animators and renderers and plays
// animations, in a fixed order.
#pragma once

#include "engine/render/renderer.h"
#include "game/world/IPlayableAnimation.h"
#include "game/world/TriggerVolume.h"

namespace game {

class EnableDisable : public TriggerVolume {
public:
    RefList<engine::Behaviour> toappear;
    RefList<engine::Behaviour> tohide;
    RefList<engine::Collider> hideCollider;
    RefList<engine::Collider> enableCollider;
    RefList<IPlayableAnimation> animate;
    RefList<engine::Behaviour> enableAnimator;
    RefList<engine::Behaviour> disableAnimator;
    RefList<engine::Renderer> enableRenderer;
    RefList<engine::Renderer> disableRenderer;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder<EnableDisable>& t);
};

}  // namespace game
