// The flock controller: spawning the birds and handing out waypoints and speeds.
#include "engine/flock/flock_controller.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/flock/flock_child.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_pool.h"

namespace engine {
namespace {

// Advances s in place, so successive calls on the same state give successive values.
uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Steps a shared counter so that each flock starts from a different seed. Relaxed order is enough,
// since only the counter's own value matters. It begins at a constant, so flocks seeded in the
// same order get the same seeds on every run.
uint64_t NextFlockSeed() {
    static std::atomic<uint64_t> counter{0x6A09E667F3BCC909ULL};
    return counter.fetch_add(0x9E3779B97F4A7C15ULL, std::memory_order_relaxed);
}

}  // namespace

void FlockController::Describe(TypeBuilder<FlockController>& t) {
    ENGINE_FIELD(t, childPrefab);
    ENGINE_FIELD(t, childAmount);
    ENGINE_FIELD(t, spawnOnStart);
    ENGINE_FIELD(t, roamingSize);
    ENGINE_FIELD(t, roamingDepth);
    ENGINE_FIELD(t, roamingHeight);
    ENGINE_FIELD(t, minSpeed);
    ENGINE_FIELD(t, maxSpeed);
    ENGINE_FIELD(t, minDamping);
    ENGINE_FIELD(t, maxDamping);
    ENGINE_FIELD(t, startPosOffset);
    ENGINE_FIELD(t, spawnSpread);
    ENGINE_FIELD(t, minScale);
    ENGINE_FIELD(t, maxScale);
    ENGINE_METHOD(t, SpawnFlock);
    ENGINE_METHOD(t, Scatter);
}

// Seeds on first use, with zero meaning unseeded. The top 24 bits give u in [0, 1), all exact in a
// float; u = 0.25 between 2 and 6 returns 3.
float FlockController::RandomRange(float min, float max) {
    if (!rng_) rng_ = NextFlockSeed();
    float u = float(SplitMix(rng_) >> 40) * (1.0f / 16777216.0f);
    return min + (max - min) * u;
}

Vec3 FlockController::RandomWaypoint() {
    // A uniform point of the unit ball, stretched to the roaming ellipsoid.
    Vec3 p;
    // Redraws points that fall in the cube's corners outside the ball, about two tries on average.
    // Scaling a cube point instead would crowd the corners' directions.
    do p = Vec3(RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1));
    while (glm::dot(p, p) > 1);
    // The roaming sizes are radii along world axes: a height of 5 reaches 5 above and 5 below. The
    // controller's rotation is not applied, unlike for startPosOffset.
    return transform().position() + p * Vec3(roamingSize, roamingHeight, roamingDepth);
}

void FlockController::Start() {
    if (spawnOnStart && childAmount > 0) SpawnFlock();
}

void FlockController::SpawnFlock() {
    GameObject* prefab = childPrefab.get();
    if (!prefab) {
        LogWarning(Str("FlockController on ", gameObject().path(), " has no childPrefab"));
        return;
    }
    const Vec3 start = transform().TransformPoint(startPosOffset);
    for (int k = 0; k < childAmount; ++k) {
        Vec3 jitter;
        do jitter = Vec3(RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1));
        while (glm::dot(jitter, jitter) > 1);
        const Vec3 pos = start + jitter * spawnSpread;
        GameObject* bird = ObjectPool::Spawn(*prefab, pos, transform().rotation(), &transform());
        float s = RandomRange(minScale, maxScale);
        bird->transform().SetLocalScale(bird->transform().localScale() * s);
        FlockChild* child = bird->GetComponent<FlockChild>();
        if (!child) child = bird->AddComponent<FlockChild>();
        // Set here because a bird may have been enabled before it had this controller. Join
        // ignores a bird already listed, and Wander then replaces any waypoint picked earlier.
        child->controller = this;
        Join(child);
        child->Wander();
        child->speed = child->targetSpeed;  // they burst out of the start point
        // Face the first waypoint at once, so they scatter rather than wheel round.
        Vec3 to = child->wayPoint - pos;
        if (glm::dot(to, to) > 1e-6f) bird->transform().SetRotation(math::LookRotation(to));
    }
}

void FlockController::Scatter() {
    for (auto& ref : children())
        if (FlockChild* c = ref.get()) {
            c->Wander();
            // Sets the current speed too; with the target alone, Steer would ease up to it
            // gradually.
            c->targetSpeed = c->speed = maxSpeed;
        }
}

// Sends each bird straight away from point, to a waypoint the largest roaming radius (at least 1)
// beyond where it is now.
void FlockController::ScatterFrom(const Vec3& point) {
    const float reach = std::max({roamingSize, roamingDepth, roamingHeight, 1.0f});
    for (auto& ref : children())
        if (FlockChild* c = ref.get()) {
            Vec3 away = c->transform().position() - point;
            float len = glm::length(away);
            // A bird right on the point has no direction away from it. The random one has y of at
            // least 0.2, so it leads upwards and can be normalised.
            away = len > 1e-4f ? away / len : glm::normalize(Vec3(RandomRange(-1, 1), RandomRange(0.2f, 1), RandomRange(-1, 1)));
            c->FlyTo(c->transform().position() + away * reach, maxSpeed);
            c->speed = maxSpeed;
        }
}

// Drops references to destroyed birds before returning. The result is the member itself, so adding
// birds while walking it would invalidate the loop.
const std::vector<Ref<FlockChild>>& FlockController::children() {
    std::erase_if(children_, [](const Ref<FlockChild>& r) { return !r; });
    return children_;
}

void FlockController::Join(FlockChild* child) {
    for (auto& r : children_)
        if (r.get() == child) return;
    children_.emplace_back(child);
}

}  // namespace engine
