// TriggerVolume: what the trigger-volume components share: the filter on the object whose collider
// came in or went out, the staggered switching of a container's children (Loop), and the plain
// switches over lists of objects, components and event lists.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include <string>
#include <string_view>
#include <vector>

#include "game/world/IPlayableAnimation.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The editor-configured call lists the trigger volumes invoke: each a list of parameterless calls on
// scene objects, run in order.
using OnTriggerEnterFunc = engine::EventList;
using OnTriggerExitFunc = engine::EventList;
using OnEnableFunc = engine::EventList;
using OnDisableFunc = engine::EventList;

// A list of objects, containers or components, as the scenes set them.
using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
template <class T>
using RefList = std::vector<engine::Ref<T>>;

class TriggerVolume : public engine::Behaviour {
public:
    // Seconds between two children switched by Loop.
    static constexpr float kLoopStep = 0.1f;

    // Sets the active state of container's children one after the other, the first at once and each
    // next kLoopStep seconds of game time later; childrens is the child count when it was launched.
    engine::Routine Loop(engine::Ref<engine::GameObject> container, int childrens, bool OnOff);

protected:
    TriggerVolume() = default;

    static bool HasTag(const engine::Collider& other, std::string_view tag) { return other.gameObject().CompareTag(tag); }
    // Launches Loop over every container in the list.
    void LoopAll(const ObjectList& containers, bool on);
    // Switches every object / component of the list; entries that are gone are passed over.
    static void SetActiveAll(const ObjectList& objects, bool active);
    template <class T>
    static void SetEnabledAll(const RefList<T>& components, bool enabled) {
        for (auto& c : components)
            if (T* t = c.get()) t->SetEnabled(enabled);
    }
    static void InvokeAll(const std::vector<engine::EventList>& lists);
    // Activates toappear, then deactivates (or destroys) tohide.
    static void AppearAndHide(const ObjectList& toappear, const ObjectList& tohide, bool destroy);
    static void SetEmittingAll(const RefList<engine::ParticleSystem>& systems, bool on);
    static void PlayAll(const RefList<IPlayableAnimation>& animations);
    // Moves object under parent (null: the root), keeping its world position or its local one.
    static void Reparent(engine::GameObject& object, engine::GameObject* parent, bool keepWorldPosition);
    // Logs that a reference the member needs is missing.
    void Missing(std::string_view what) const;
};

// Scene-check helpers for the trigger volumes.
namespace trigger_checks {
// Every call of every list names an operation its target has.
void EventLists(const std::vector<engine::EventList>& lists, std::string_view field, engine::SceneCheckReport& report);
}  // namespace trigger_checks

}  // namespace game
