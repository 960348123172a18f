// TriggerVolume: Loop and the list switches.
#include "game/world/TriggerVolume.h"

#include "engine/core/log.h"

namespace game {

engine::Routine TriggerVolume::Loop(engine::Ref<engine::GameObject> container, int childrens, bool OnOff) {
    for (int i = 0; i < childrens; ++i) {
        engine::GameObject* c = container.get();
        if (!c) {
            Missing("container");
            co_return;
        }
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

void TriggerVolume::Missing(std::string_view what) const {
    engine::LogError(engine::Str(type().name, " on \"", gameObject().path(), "\": no ", what));
}

namespace trigger_checks {
void EventLists(const std::vector<engine::EventList>& lists, std::string_view field, engine::SceneCheckReport& report) {
    for (auto& list : lists)
        for (auto& call : list.calls) {
            std::string problem = engine::CheckEventCall(call);
            if (!problem.empty()) report.Problem(field, problem);
        }
}
}  // namespace trigger_checks

}  // namespace game
