// TriggerEnableTorque: the constant force on its own object runs while the player is inside.
#pragma once

#include "game/world/ConstantForce.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerEnableTorque : public TriggerVolume {
public:
    engine::Ref<ConstantForce> force;  // found on its own object when it starts

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableTorque>& t);
    static void CheckAuthoring(const TriggerEnableTorque& c, engine::SceneCheckReport& report);
};

}  // namespace game
