// Trigger volumes that switch components, run call lists, re-parent objects or change tags:
//   TriggerEnableDisable       on entry: enable toappear, then disable tohide
//   TriggerEnableDisableInOut  inside: EnteringCollider on, LeavingCollider off; swapped outside
//   TriggerEnableTorque        the constant force on its own object runs while the player is inside
//   TriggerCallFunction        runs its enter lists on entry and its exit lists on exit
//   TriggerSetParent           on entry: Object becomes a child of NewParent
//   ChangeTagOnTrigger         on entry: the entering object (or its own) gets NewTag
//   CheckMultipleTriggers      one of several sibling triggers: each vanishes when touched, and the
//                              last one activates ActivateAfterTriggers
#pragma once

#include "game/world/ConstantForce.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerEnableDisable : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::Behaviour> toappear;
    RefList<engine::Behaviour> tohide;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableDisable>& t);
};

class TriggerEnableDisableInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    RefList<engine::Behaviour> EnteringCollider;
    RefList<engine::Behaviour> LeavingCollider;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableDisableInOut>& t);
};

class TriggerEnableTorque : public TriggerVolume {
public:
    engine::Ref<ConstantForce> force;  // found on its own object when it starts

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEnableTorque>& t);
    static void CheckAuthoring(const TriggerEnableTorque& c, engine::SceneCheckReport& report);
};

class TriggerCallFunction : public TriggerVolume {
public:
    std::string _desiredTag;
    std::vector<OnTriggerEnterFunc> _onTriggerEnterFunctions;
    std::vector<OnTriggerExitFunc> _onTriggerExitFunctions;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerCallFunction>& t);
    static void CheckAuthoring(const TriggerCallFunction& c, engine::SceneCheckReport& report);
};

class TriggerSetParent : public TriggerVolume {
public:
    std::string desiredTag;
    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::GameObject> NewParent;  // none: the scene root
    bool IgnoreLocalPosition = false;           // keep the world position (else the local one)

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerSetParent>& t);
    static void CheckAuthoring(const TriggerSetParent& c, engine::SceneCheckReport& report);
};

class ChangeTagOnTrigger : public TriggerVolume {
public:
    std::string TargetTag;
    std::string NewTag;
    bool ChangeOwnTagInstead = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<ChangeTagOnTrigger>& t);
};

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
