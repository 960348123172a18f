// The trigger-volume family's members that act when their object is switched on, after a delay, once
// when they start, or by distance (a trigger usually activates their object):
//   AppearDisappear          each enabling: activate toappear, deactivate (or destroy) tohide
//   AppearDisappearLoop      when it starts: containers appear or vanish child by child
//   WaitAppearDisappear      each enabling: AppearDisappear's action after Seconds
//   WaitEnableDisable        each enabling: after Seconds, switch components and play animations
//   EnableDisable            each enabling: switch components, colliders, animators, renderers; play
//   CallFunctionOnEnable     runs its lists when enabled and when disabled
//   SetNewParent             when it starts: Object becomes a child of NewParent
//   EnableDisableOnDistance  every 5 to 6 s: its components run only within distanceThreshold of the player
#pragma once

#include "engine/render/renderer.h"
#include "game/world/IPlayableAnimation.h"
#include "game/world/TriggerVolume.h"

namespace game {

class AppearDisappear : public TriggerVolume {
public:
    ObjectList toappear;
    ObjectList tohide;
    bool DestroyHideObjects = false;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder<AppearDisappear>& t);
};

class AppearDisappearLoop : public TriggerVolume {
public:
    ObjectList ContainersToAppear;
    ObjectList ContainersToHide;

    void Start() override;
    static void Describe(engine::TypeBuilder<AppearDisappearLoop>& t);
};

class WaitAppearDisappear : public TriggerVolume {
public:
    float Seconds = 3;
    ObjectList toappear;
    ObjectList tohide;
    bool DestroyHideObjects = false;

    void OnEnable() override;
    engine::Routine WaitThen();
    static void Describe(engine::TypeBuilder<WaitAppearDisappear>& t);
};

class WaitEnableDisable : public TriggerVolume {
public:
    float Seconds = 0;
    RefList<engine::Behaviour> toappear;
    RefList<engine::Behaviour> tohide;
    RefList<IPlayableAnimation> animate;

    void OnEnable() override;
    engine::Routine WaitThen();
    static void Describe(engine::TypeBuilder<WaitEnableDisable>& t);
};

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

class CallFunctionOnEnable : public TriggerVolume {
public:
    std::vector<OnEnableFunc> _onEnableFunctions;
    std::vector<OnDisableFunc> _onDisableFunctions;

    void OnEnable() override { InvokeAll(_onEnableFunctions); }
    void OnDisable() override { InvokeAll(_onDisableFunctions); }
    static void Describe(engine::TypeBuilder<CallFunctionOnEnable>& t);
    static void CheckAuthoring(const CallFunctionOnEnable& c, engine::SceneCheckReport& report);
};

class SetNewParent : public TriggerVolume {
public:
    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::GameObject> NewParent;
    bool IgnoreLocalPosition = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<SetNewParent>& t);
    static void CheckAuthoring(const SetNewParent& c, engine::SceneCheckReport& report);
};

class EnableDisableOnDistance : public TriggerVolume {
public:
    engine::Ref<engine::GameObject> player;  // the object tagged "Player" when not set
    RefList<engine::Behaviour> scripts;
    float seconds = 5;
    float distanceThreshold = 35;

    void Start() override;
    void CheckDistance();
    static void Describe(engine::TypeBuilder<EnableDisableOnDistance>& t);

private:
    engine::Routine Repeat(float delay, float period);
};

}  // namespace game
