// Navigation agents on the Detour crowd: placing, destinations, stepping, and the component's operations.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_module.h"
#include "engine/scene/game_object.h"
#include "src/nav/nav_world.h"

namespace engine::nav_detail {
namespace {

// Keeps NavMeshAgent components in step with a Detour crowd. Each enabled agent has an AgentSlot,
// whose index names its crowd agent or is negative while it is not on the mesh. Update places
// agents that need it, sends changed settings, steps the crowd and writes the results back to the
// transforms. The slot's stamp tells those writes apart from moves made elsewhere, and its
// destination outlives a stop or a new placement. The component's own methods mostly check the
// slot and pass the call on to NavWorld.
constexpr float kArrived = 0.01f;  // closer than this to the destination counts as there
// How far Nearest may search for the mesh, both when placing an agent and when snapping its
// destination.
constexpr float kPlacementReach = 2.0f;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, 4.0f);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.0f;
    return p;
}

// The mesh works with the point under the agent, so the offset is taken off here and added back
// when positions are written.
Vec3 Feet(const NavMeshAgent& a) { return a.transform().position() - Vec3(0, a.baseOffset, 0); }

}  // namespace

void NavWorld::Enable(NavMeshAgent& a) {
    if (a.slot_) return;
    std::unique_ptr<AgentSlot> s;
    if (spareSlots_.empty()) {
        s = std::make_unique<AgentSlot>();
    } else {
        s = std::move(spareSlots_.back());
        spareSlots_.pop_back();
        *s = AgentSlot{};
    }
    // Slots are held by unique_ptr so their addresses stay the same when slots_ grows; the
    // component keeps a raw pointer to its slot.
    s->agent = &a;
    a.slot_ = s.get();
    slots_.push_back(std::move(s));
    EnsureBuilt();
    // If there is no crowd yet, or no mesh close by, the index stays negative and Update tries
    // again.
    if (ready()) Place(*a.slot_, Feet(a));
}

void NavWorld::Disable(NavMeshAgent& a) {
    AgentSlot* s = a.slot_;
    if (!s) return;
    // Leaves the crowd before the slot is recycled, because the index is lost once the slot is
    // reset for another agent.
    if (crowd_ && s->index >= 0) crowd_->removeAgent(s->index);
    a.slot_ = nullptr;
    auto it = std::find_if(slots_.begin(), slots_.end(), [s](auto& u) { return u.get() == s; });
    if (it != slots_.end()) {
        spareSlots_.push_back(std::move(*it));  // agents switched on and off (by area) allocate nothing
        slots_.erase(it);
    }
}

bool NavWorld::Place(AgentSlot& s, const Vec3& position) {
    EnsureBuilt();
    if (!crowd_) return false;
    dtPolyRef ref;
    Vec3 p;
    // Tested before the old crowd agent is removed, so a position too far from the mesh leaves the
    // agent where it was.
    if (!Nearest(position, kPlacementReach, ref, p)) return false;
    if (s.index >= 0) crowd_->removeAgent(s.index);
    dtCrowdAgentParams params = ParamsOf(*s.agent);
    s.index = crowd_->addAgent(&p.x, &params);
    // The crowd has a fixed capacity and returns -1 when it is full.
    if (s.index < 0) {
        LogError("Too many navigation agents");
        return false;
    }
    // Remembers what the crowd was given, so that Update sends parameters only after a change.
    s.speed = params.maxSpeed;
    s.acceleration = s.agent->acceleration;
    s.radius = s.agent->radius;
    s.height = s.agent->height;
    s.velocity = Vec3(0);
    // A new crowd agent has no target, so the stored destination is requested again; this lets it
    // survive a warp or a move by hand.
    if (s.hasDestination && !s.stopped) Request(s);
    return true;
}

// Needs an agent already in the crowd. The destination is snapped to the mesh, then Reachable,
// starting from the agent's current polygon, supplies the polygon and point that are really
// requested.
void NavWorld::Request(AgentSlot& s) {
    const dtCrowdAgent* ag = crowd_->getAgent(s.index);
    dtPolyRef goalRef, ref;
    Vec3 goal, point;
    if (!Nearest(s.destination, kPlacementReach, goalRef, goal) || !Reachable(ag->corridor.getFirstPoly(), goalRef, goal, ref, point)) {
        // Drops the old target, so the agent does not keep walking to a previous goal when the new
        // one cannot be used.
        crowd_->resetMoveTarget(s.index);
        return;
    }
    crowd_->requestMoveTarget(s.index, ref, &point.x);
}

// True means the agent is on the mesh and the destination is stored, not that a path exists. While
// stopped, the request waits until SetStopped(false).
bool NavWorld::SetDestination(AgentSlot& s, const Vec3& target) {
    if (s.index < 0 && !Place(s, Feet(*s.agent))) return false;
    s.destination = target;
    s.hasDestination = true;
    if (!s.stopped) Request(s);
    return true;
}

// Clears only the crowd's target; the slot keeps its destination so the walk can be resumed.
void NavWorld::Stop(AgentSlot& s) {
    if (crowd_ && s.index >= 0) crowd_->resetMoveTarget(s.index);
}

const dtCrowdAgent* NavWorld::CrowdAgent(const AgentSlot& s) const { return crowd_ && s.index >= 0 ? crowd_->getAgent(s.index) : nullptr; }

bool NavWorld::Pending(const AgentSlot& s) const {
    const dtCrowdAgent* ag = CrowdAgent(s);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavWorld::Remaining(const AgentSlot& s) const {
    const dtCrowdAgent* ag = CrowdAgent(s);
    if (!ag || !s.hasDestination) return 0.0f;
    Vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    // Without a finished path the straight distance to the requested destination stands in.
    if (Pending(s) || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::length(s.destination - pos);
    // Along the corridor's straight path.
    constexpr int kMax = 32;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    dtPolyRef polys[kMax];
    // The cast is needed because findCorners is not a const method, while this one is.
    int n = const_cast<dtPathCorridor&>(ag->corridor).findCorners(verts, flags, polys, kMax, query_, &filter_);
    float total = 0;
    Vec3 prev = pos;
    for (int i = 0; i < n; ++i) {
        Vec3 c(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
        // Adds up the legs from the agent through each corner: from (0, 0, 0) by (3, 0, 0) to (3,
        // 0, 4) is 3 + 4 = 7.
        total += glm::length(c - prev);
        prev = c;
    }
    Vec3 target(ag->corridor.getTarget()[0], ag->corridor.getTarget()[1], ag->corridor.getTarget()[2]);
    // Covers the rest when the list holds no corners or stops short of the target, for instance
    // after kMax corners; that last part is counted as a straight line.
    if (n == 0 || glm::length(prev - target) > 1e-3f) total += glm::length(target - prev);
    return total;
}

void NavWorld::Update(float dt) {
    if (!slots_.empty()) EnsureBuilt();
    if (!crowd_ || dt <= 0) return;
    for (auto& up : slots_) {
        AgentSlot& s = *up;
        NavMeshAgent& a = *s.agent;
        // The stamp was taken after Update's or Warp's own writes, so a difference means something
        // else changed the transform.
        const bool moved = a.transform().changeStamp() != s.stamp;
        // A stamp of ~0 does not count as a move, so an agent without a recorded stamp is placed
        // here only if it has no index yet.
        if (s.index < 0 || (moved && s.stamp != ~0ull)) {
            // Joins the mesh, or was moved by hand: placed where its object now stands.
            Place(s, Feet(a));
        }
        if (s.index < 0) continue;
        // Brake so as to come to rest at the stopping distance.
        float top = std::max(a.speed, 0.0f);
        const dtCrowdAgent* ag = crowd_->getAgent(s.index);
        if (s.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            float room = std::max(Remaining(s) - std::max(a.stoppingDistance, 0.0f), 0.0f);
            // The top speed that can still be braked to zero over the room left is sqrt(2 *
            // acceleration * room): 8 and 1 give 4. The floor of 0.05 keeps the agent creeping
            // forward, as the root falls to zero near the end.
            top = std::min(top, std::max(std::sqrt(2.0f * std::max(a.acceleration, 0.0f) * room), 0.05f));
        }
        if (s.speed != top || s.acceleration != a.acceleration || s.radius != a.radius || s.height != a.height) {
            dtCrowdAgentParams p = ParamsOf(a);
            p.maxSpeed = top;
            crowd_->updateAgentParameters(s.index, &p);
            s.speed = top;
            s.acceleration = a.acceleration;
            s.radius = a.radius;
            s.height = a.height;
        }
    }
    // Steps all agents together, after every slot has sent its settings, because they avoid one
    // another.
    crowd_->update(dt, nullptr);
    for (auto& up : slots_) {
        AgentSlot& s = *up;
        if (s.index < 0) continue;
        NavMeshAgent& a = *s.agent;
        const dtCrowdAgent* ag = crowd_->getAgent(s.index);
        s.velocity = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        Transform& t = a.transform();
        if (a.updatePosition) t.SetPosition(Vec3(ag->npos[0], ag->npos[1] + a.baseOffset, ag->npos[2]));
        Vec3 flat(s.velocity.x, 0, s.velocity.z);
        // Only the horizontal direction turns the agent. Below 0.1 it keeps its rotation, since a
        // near-zero vector gives no steady direction to face.
        if (a.updateRotation && glm::length(flat) > 0.1f)
            t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), a.angularSpeed * dt));
        // Must follow the writes above, or the next Update would take them for a move by hand and
        // place the agent again.
        s.stamp = t.changeStamp();
        // Arrival: stop within the stopping distance.
        if (s.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID && Remaining(s) <= std::max(a.stoppingDistance, kArrived))
            crowd_->resetMoveTarget(s.index);
    }
}

NavWorld& CurrentNav() { return NavModule::Of(Engine::Current()).world(); }

}  // namespace engine::nav_detail

namespace engine {

using nav_detail::CurrentNav;

NavMeshAgent::~NavMeshAgent() {
    // The component can be destroyed after the engine or the module is gone, so both are checked
    // instead of calling CurrentNav.
    if (slot_)
        if (Engine::HasCurrent())
            if (auto* m = Engine::Current().Get<NavModule>()) m->world().Disable(*this);
}

void NavMeshAgent::OnEnable() { CurrentNav().Enable(*this); }

void NavMeshAgent::OnDisable() {
    if (slot_) CurrentNav().Disable(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!slot_ || !CurrentNav().SetDestination(*slot_, target)) {
        LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    return true;
}

// Without a destination the agent's own position is returned, so callers always get a usable
// point.
Vec3 NavMeshAgent::destination() const { return slot_ && slot_->hasDestination ? slot_->destination : transform().position(); }

void NavMeshAgent::ResetPath() {
    if (!slot_) return;
    // Forgetting the destination keeps a later placement or SetStopped(false) from requesting it
    // again.
    slot_->hasDestination = false;
    CurrentNav().Stop(*slot_);
}

bool NavMeshAgent::isStopped() const { return slot_ && slot_->stopped; }

void NavMeshAgent::SetStopped(bool stopped) {
    if (!slot_ || slot_->stopped == stopped) return;
    slot_->stopped = stopped;
    // Resuming goes through SetDestination, so the path is requested from where the agent now
    // stands.
    if (stopped) CurrentNav().Stop(*slot_);
    else if (slot_->hasDestination) CurrentNav().SetDestination(*slot_, slot_->destination);
}

float NavMeshAgent::remainingDistance() const { return slot_ ? CurrentNav().Remaining(*slot_) : 0.0f; }

// Turns false on arrival, because Update clears the target then.
bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = slot_ ? CurrentNav().CrowdAgent(*slot_) : nullptr;
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const { return slot_ && CurrentNav().Pending(*slot_); }

Vec3 NavMeshAgent::velocity() const { return slot_ && slot_->index >= 0 ? slot_->velocity : Vec3(0); }

bool NavMeshAgent::isOnNavMesh() const { return slot_ && slot_->index >= 0; }

int NavMeshAgent::PathCorners(std::span<Vec3> out) const {
    const dtCrowdAgent* ag = slot_ ? CurrentNav().CrowdAgent(*slot_) : nullptr;
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    // Gives the corners the crowd keeps for steering, which are the next few and not the whole
    // path, cut to the size of the caller's span.
    const int n = std::min(int(out.size()), ag->ncorners);
    for (int i = 0; i < n; ++i) out[size_t(i)] = Vec3(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
    return n;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!slot_) return false;
    auto& nav = CurrentNav();
    if (!nav.Place(*slot_, position)) return false;
    const dtCrowdAgent* ag = nav.CrowdAgent(*slot_);
    // Uses the point on the mesh that Place found, which can differ from the one asked for.
    transform().SetPosition(Vec3(ag->npos[0], ag->npos[1] + baseOffset, ag->npos[2]));
    // Records this write as our own, so Update does not place the agent a second time.
    slot_->stamp = transform().changeStamp();
    return true;
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    ENGINE_FIELD(t, speed);
    ENGINE_FIELD(t, angularSpeed);
    ENGINE_FIELD(t, acceleration);
    ENGINE_FIELD(t, stoppingDistance);
    ENGINE_FIELD(t, radius);
    ENGINE_FIELD(t, height);
    ENGINE_FIELD(t, baseOffset);
    ENGINE_FIELD(t, updatePosition);
    ENGINE_FIELD(t, updateRotation);
}

}  // namespace engine
