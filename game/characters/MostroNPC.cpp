// The monster's roam, chase and death.
//
// A restarted death sequence never adds a second CustomGravity.
#include "game/characters/MostroNPC.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "game/characters/WalkerHelpers.h"
#include "game/items/InventoryManager.h"
#include "game/player/CustomGravity.h"
#include "game/world/Billboarder.h"
#include "game/world/PlayerBillboards.h"

namespace game {

namespace {
// Moves a monster between markers with its navigation agent: touching the marker it is heading for
// draws another, and touching the player or a call from the sight cone sends it to a point
// instead. Death runs a timed coroutine that hands the body from the agent to physics, plays the
// fall sound, drops the capsule and finally destroys the object. Awake must settle the agent
// before Start uses it.
constexpr float kCadutaSpatialBlend = 0.7f;
constexpr float kCadutaVolume = 0.8f;
}  // namespace

void MostroNPC::Describe(engine::TypeBuilder<MostroNPC>& t) {
    ENGINE_FIELD(t, Sprite);
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, WayPoints);
    ENGINE_FIELD(t, Caduta);
    ENGINE_METHOD(t, SetDestination);
    ENGINE_METHOD(t, Death);
    ENGINE_METHOD(t, RemoveItem);
}

void MostroNPC::CheckAuthoring(const MostroNPC& m, engine::SceneCheckReport& report) {
    walker::RequireAgent(m.agent, m, report);
    std::vector<const engine::GameObject*> distinct;
    // Empty entries and repeats do not count: a list of A, A, B has two distinct markers, while A,
    // A has one and is reported.
    for (auto& w : m.WayPoints)
        if (w.get() && std::find(distinct.begin(), distinct.end(), w.get()) == distinct.end()) distinct.push_back(w.get());
    if (distinct.size() < 2) report.Problem("WayPoints", "the monster needs at least two different markers to roam between");
}

void MostroNPC::Awake() { agent = walker::AgentOf(agent, *this); }

void MostroNPC::Start() {
    _playerLayer = engine::LayerMask::NameToLayer("Player");
    _waypointLayer = engine::LayerMask::NameToLayer("Waypoint");
    destination = walker::PickAny(WayPoints);
    if (engine::GameObject* d = destination.get()) walker::HeadFor(agent.get(), d->transform().position());
    else engine::LogWarning(engine::Str("MostroNPC \"", gameObject().path(), "\" has no markers to roam"));
}

void MostroNPC::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // Only the marker being headed for counts as an arrival; others brushed on the way, or during
    // a chase, change nothing.
    if (o.layer() == _waypointLayer && &o == destination.get()) {
        SetDestination(&o);
    } else if (o.layer() == _playerLayer && o.CompareTag("Player")) {
        FollowPlayer(o.transform().position());
    }
}

void MostroNPC::SetDestination(engine::GameObject* CurrentWaypoint) {
    engine::NavMeshAgent* a = agent.get();
    // This also stops new walks once Dying has switched the agent off, though the body may still
    // tumble through markers.
    if (!a || !a->isActiveAndEnabled()) return;
    engine::GameObject* next = walker::PickOther(WayPoints, CurrentWaypoint, true);
    if (!next) {
        engine::LogWarning(engine::Str("MostroNPC \"", gameObject().path(), "\" has no other marker to head for"));
        return;
    }
    // Stored only after a successful draw, so a failed one keeps the old marker.
    destination = next;
    walker::HeadFor(a, next->transform().position());
}

// Leaves destination untouched, so the marker is still known when the chase ends.
void MostroNPC::FollowPlayer(const engine::Vec3& position) { walker::HeadFor(agent.get(), position); }

void MostroNPC::Death() {
    // Stopping the earlier sequence makes a second call start over from the first wait, so two
    // sequences never overlap and removal is put off as well.
    StopAllRoutines();
    StartRoutine(Dying());
}

void MostroNPC::RemoveItem() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::LogWarning(engine::Str("MostroNPC \"", gameObject().path(), "\": no inventory manager to take an item from"));
        return;
    }
    // The empty case has to come first, because back() on an empty list is undefined.
    if (inventory->Items.empty()) inventory->DeathScreen();
    else inventory->RemoveItem(inventory->Items.back().get());
}

engine::Routine MostroNPC::Dying() {
    const std::string who = gameObject().path();
    co_await engine::WaitForSeconds(kFallWait);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        // Ordinary gravity gives way to the CustomGravity added below, and the body must stop
        // being kinematic, since a kinematic body does not respond to torque.
        rb->SetUseGravity(false);
        rb->SetKinematic(false);
        rb->AddRelativeTorque(engine::Vec3(0, 0, 1) * -2.0f);
        rb->AddRelativeTorque(engine::Vec3(-1, 0, 0) * 10.0f);
        // A restarted sequence finds the component from the first run and does not add another.
        if (!GetComponent<CustomGravity>()) gameObject().AddComponent<CustomGravity>();
    } else {
        engine::LogWarning(engine::Str("MostroNPC \"", who, "\" has no rigid body to fall with"));
    }
    // An active agent would go on driving the position against the physics body.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
    if (engine::SpriteRenderer* s = Sprite.get()) {
        // The two billboards swap roles: MostroBillboard stops turning the sprite and Billboarder
        // takes over.
        if (auto* turned = s->GetComponent<MostroBillboard>()) turned->SetEnabled(false);
        if (auto* facing = s->GetComponent<Billboarder>()) facing->SetEnabled(true);
    } else {
        engine::LogWarning(engine::Str("MostroNPC \"", who, "\" has no Sprite whose billboards to switch"));
    }

    co_await engine::WaitForSeconds(kSoundWait);
    if (auto* source = GetComponentInChildren<engine::AudioSource>()) {
        // When a restart finds the fall clip already on the source, the sound is not started
        // again.
        if (source->clip != Caduta) {
            source->clip = Caduta;
            source->loop = false;
            source->spatialBlend = kCadutaSpatialBlend;
            source->volume = kCadutaVolume;
            source->Play();
        }
    } else {
        engine::LogWarning(engine::Str("MostroNPC \"", who, "\" has no audio source for its fall"));
    }

    co_await engine::WaitForSeconds(kColliderWait);
    // Counted from Death, the tumble comes at 2.5 s, the sound at 8.5 s, this step at 9.5 s and
    // the removal at 24.5 s.
    if (auto* capsule = GetComponentInChildren<engine::CapsuleCollider>()) capsule->SetEnabled(false);

    co_await engine::WaitForSeconds(kRemoveWait);
    engine::Destroy(&gameObject());
}

}  // namespace game
