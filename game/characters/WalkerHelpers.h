// What the walking characters share: the agent they drive, sending it somewhere, picking another marker,
// and how fast the agent goes compared with its top speed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game::walker {

// The agent set in the field, or else the one on the walker's own object.
engine::NavMeshAgent* AgentOf(const engine::Ref<engine::NavMeshAgent>& field, const engine::Component& self);
// Reports a missing agent (neither set nor on the object).
void RequireAgent(const engine::Ref<engine::NavMeshAgent>& field, const engine::Component& self, engine::SceneCheckReport& report);

// Sends the agent to a point when it is on (enabled, on an active object); false, and nothing done,
// otherwise.
bool HeadFor(engine::NavMeshAgent* agent, const engine::Vec3& point);

// A uniformly drawn marker other than current (null when there is none). With distinct, a marker listed
// twice counts once.
engine::GameObject* PickOther(const std::vector<engine::Ref<engine::GameObject>>& markers, const engine::GameObject* current,
                              bool distinct = false);
// A uniformly drawn marker (null for an empty list).
engine::GameObject* PickAny(const std::vector<engine::Ref<engine::GameObject>>& markers);
// Draws again, logging "rifaccio SetDestination" each time, while the draw is current. Null, with a
// warning naming who, when the list holds no other marker (drawing would never end).
engine::GameObject* RedrawUntilOther(const std::vector<engine::Ref<engine::GameObject>>& markers, const engine::GameObject* current,
                                     std::string_view who);

// The agent's current speed over its top speed, clamped to 0..1 (0 for a top speed of 0).
float SpeedFraction(const engine::NavMeshAgent& agent);

// Whether part is whole or lies under it.
bool BelongsTo(const engine::GameObject& part, const engine::GameObject& whole);

}  // namespace game::walker
