// Trigger volumes that make scenery appear and vanish:
//   TriggerAppearDisappear           on entry: activate toappear, then deactivate tohide
//   TriggerAppearLoop                on entry: the children of each container appear one per 0.1 s
//   TriggerHideLoop                  on entry: the children of each container vanish one per 0.1 s
//   TriggerAppearDisappearInOut      inside: InsideColliderTrue on, OutsideColliderTrue off; swapped outside
//   TriggerAppearDisappearInOutLoop  the same, child by child
// With OnlyOnce, the one-way members act on the first counted entry only.
#pragma once

#include "game/world/TriggerVolume.h"

namespace game {

class TriggerAppearDisappear : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList toappear;
    ObjectList tohide;
    bool OnlyOnce = false;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappear>& t);
};

class TriggerAppearLoop : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList containers;
    bool OnlyOnce = true;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearLoop>& t);
};

class TriggerHideLoop : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList containers;
    bool OnlyOnce = true;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerHideLoop>& t);
};

class TriggerAppearDisappearInOut : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList InsideColliderTrue;
    ObjectList OutsideColliderTrue;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappearInOut>& t);
};

class TriggerAppearDisappearInOutLoop : public TriggerVolume {
public:
    std::string desiredTag = "Player";
    ObjectList InsideColliderTrue;   // containers
    ObjectList OutsideColliderTrue;  // containers

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerAppearDisappearInOutLoop>& t);
};

}  // namespace game
