// ChangeTagOnTrigger: on entry, gives the entering object (or its own) the tag NewTag.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class ChangeTagOnTrigger : public TriggerVolume {
public:
    std::string TargetTag;
    std::string NewTag;
    bool ChangeOwnTagInstead = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<ChangeTagOnTrigger>& t);
};

}  // namespace game
