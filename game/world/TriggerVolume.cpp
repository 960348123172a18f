// TriggerVolume: Loop and the list switches.
#include "game/world/TriggerVolume.h"

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "game/world/IPlayableAnimation.h"

namespace game {

// Holds the shared switches that trigger components call from their callbacks. LoopAll starts one
// Loop routine for each container that still exists, so containers advance side by side while the
// children of each go one by one. LoopAll and Loop log a container that is gone, whereas the plain
// list switches skip dead entries silently.
engine::Routine TriggerVolume::Loop(engine::Ref<engine::GameObject> container, int childrens, bool OnOff) {
    for (int i = 0; i < childrens; ++i) {
        // Resolved again on every pass, because the container can be destroyed during the wait and
        // a pointer kept across co_await would dangle.
        engine::GameObject* c = container.get();
        if (!c) {
            Missing("container");
            co_return;
        }
        // The count is fixed at launch: if 5 children were counted and 3 remain, passes 3 and 4
        // switch nothing but still wait.
        if (size_t(i) < c->transform().childCount()) c->transform().GetChild(size_t(i))->gameObject().SetActive(OnOff);
        co_await engine::WaitForSeconds(kLoopStep);
    }
}

void TriggerVolume::LoopAll(const ObjectList& containers, bool on) {
    for (auto& c : containers) {
        engine::GameObject* go = c.get();
        if (!go) {
            Missing("container");
            continue;
        }
        StartRoutine(Loop(c, int(go->transform().childCount()), on), "Loop");
    }
}

void TriggerVolume::SetActiveAll(const ObjectList& objects, bool active) {
    for (auto& o : objects)
        if (engine::GameObject* go = o.get()) go->SetActive(active);
}

void TriggerVolume::InvokeAll(const std::vector<engine::EventList>& lists) {
    for (auto& l : lists)
        if (!l.empty()) l.Invoke();
}

void TriggerVolume::AppearAndHide(const ObjectList& toappear, const ObjectList& tohide, bool destroy) {
    for (auto& o : toappear)
        if (engine::GameObject* go = o.get()) go->SetActive(true);
    // Runs second, so an object on both lists ends up hidden or destroyed.
    for (auto& o : tohide)
        if (engine::GameObject* go = o.get()) {
            if (destroy) engine::Destroy(go);
            else go->SetActive(false);
        }
}

void TriggerVolume::SetEmittingAll(const RefList<engine::ParticleSystem>& systems, bool on) {
    for (auto& s : systems)
        if (engine::ParticleSystem* p = s.get()) p->emission.enabled = on;
}

void TriggerVolume::PlayAll(const RefList<IPlayableAnimation>& animations) {
    for (auto& a : animations)
        if (IPlayableAnimation* anim = a.get()) anim->Play();
}

void TriggerVolume::Reparent(engine::GameObject& object, engine::GameObject* parent, bool keepWorldPosition) {
    object.transform().SetParent(parent ? &parent->transform() : nullptr, keepWorldPosition);
}

void TriggerVolume::Missing(std::string_view what) const {
    engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": no ", what));
}

namespace trigger_checks {
void EventLists(const std::vector<engine::EventList>& lists, std::string_view field, engine::SceneCheckReport& report) {
    for (auto& list : lists)
        for (auto& call : list.calls) {
            std::string problem = engine::CheckEventCall(call);
            // An empty string means the call passed the check; each failing call gets its own
            // entry under field.
            if (!problem.empty()) report.Problem(field, problem);
        }
}
}  // namespace trigger_checks

}  // namespace game
