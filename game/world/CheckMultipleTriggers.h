// CheckMultipleTriggers: one of a set of sibling triggers: each vanishes when the player touches it, and
// touching the last one left activates ActivateAfterTriggers.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class CheckMultipleTriggers : public TriggerVolume {
public:
    engine::Ref<engine::GameObject> ActivateAfterTriggers;
    ObjectList MultipleTriggers;  // every child of its parent, itself included, taken when it starts

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<CheckMultipleTriggers>& t);
    static void CheckAuthoring(const CheckMultipleTriggers& c, engine::SceneCheckReport& report);
};

}  // namespace game
