// The walkers' shared helpers.
#include "game/characters/WalkerHelpers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game::walker {

// Gives the walkers null-tolerant ways to find and send their agent and several ways to draw a
// marker. The draws share one rule: a reference that no longer resolves is not a destination,
// though PickAny may still return null for one.
engine::NavMeshAgent* AgentOf(const engine::Ref<engine::NavMeshAgent>& field, const engine::Component& self) {
    if (engine::NavMeshAgent* a = field.get()) return a;
    return self.GetComponent<engine::NavMeshAgent>();
}

void RequireAgent(const engine::Ref<engine::NavMeshAgent>& field, const engine::Component& self, engine::SceneCheckReport& report) {
    if (!AgentOf(field, self)) report.Problem("agent", "a required reference is missing (no navigation agent on its object either)");
}

bool HeadFor(engine::NavMeshAgent* agent, const engine::Vec3& point) {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    return agent->SetDestination(point);
}

engine::GameObject* PickOther(const std::vector<engine::Ref<engine::GameObject>>& markers, const engine::GameObject* current,
                              bool distinct) {
    auto counts = [&](size_t i) {
        engine::GameObject* m = markers[i].get();
        if (!m || m == current) return false;
        if (!distinct) return true;
        for (size_t j = 0; j < i; ++j)
            if (markers[j].get() == m) return false;  // listed before: counted there
        return true;
    };
    // Counts first, then draws among the counted, so each counted entry is equally likely. For A,
    // B, A, C with current C there are three, and A is twice as likely as B; with distinct there
    // are two.
    int others = 0;
    for (size_t i = 0; i < markers.size(); ++i) others += counts(i);
    if (others == 0) return nullptr;
    int pick = engine::Random::Range(0, others);
    for (size_t i = 0; i < markers.size(); ++i)
        if (counts(i) && pick-- == 0) return markers[i].get();
    return nullptr;
}

engine::GameObject* PickAny(const std::vector<engine::Ref<engine::GameObject>>& markers) {
    if (markers.empty()) return nullptr;
    return markers[size_t(engine::Random::Range(0, int(markers.size())))].get();
}

engine::GameObject* RedrawUntilOther(const std::vector<engine::Ref<engine::GameObject>>& markers, const engine::GameObject* current,
                                     std::string_view who) {
    // Without this test the loop below could run forever, as it ends only on an existing marker
    // other than current.
    const bool another = std::any_of(markers.begin(), markers.end(), [&](const auto& m) { return m.get() && m.get() != current; });
    if (!another) {
        engine::LogWarning(engine::Str(who, ": no marker other than the one reached; the destination stays"));
        return nullptr;
    }
    engine::GameObject* pick = PickAny(markers);
    while (!pick || pick == current) {
        engine::Log("rifaccio SetDestination");
        pick = PickAny(markers);
    }
    return pick;
}

float SpeedFraction(const engine::NavMeshAgent& agent) {
    // Avoids dividing by zero; otherwise a velocity of 1.75 at top speed 3.5 gives 0.5.
    if (agent.speed <= 0) return 0;
    return engine::math::Clamp01(glm::length(agent.velocity()) / agent.speed);
}

bool BelongsTo(const engine::GameObject& part, const engine::GameObject& whole) {
    // Climbs from part itself through its parents, so an object belongs to itself.
    for (const engine::Transform* t = &part.transform(); t; t = t->parent())
        if (&t->gameObject() == &whole) return true;
    return false;
}

}  // namespace game::walker
