// The enemy's grid walk, junction choices, area wander, hit and dying animation.
//
// Design notes
// - Headings are whole degrees on the grid, but a yaw read back from a rotation seldom is; headings
//   are therefore kept in 0..360 and compared within half a degree (heading::Same), so that 359.99997
//   is "up" and the reverse heading is always found among a junction's headings.
// - "Onto the junction" is the junction's own position: the local one when enemy and marker share a
//   parent (as the grids are authored), else the world one.
// - The junction draw takes the reverse heading out of the junction's list, draws uniformly from the
//   rest and puts it back at the end, so the list's order drifts but never its contents.
#include "game/characters/EnemyNPC.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/characters/EnemyAudio.h"
#include "game/characters/GameMode.h"
#include "game/characters/LineOfSightNew.h"
#include "game/characters/NavArea.h"
#include "game/characters/Waypoint.h"
#include "game/items/InventoryManager.h"
#include "game/world/AnimateSpriteUV.h"

namespace game {

namespace {
// Moves an enemy in two modes, told apart by whether its agent is enabled. On the grid, Update
// walks straight ahead and trigger contacts with markers choose the next heading; inside an area
// the agent steers towards random markers or a position passed to FollowPlayer. CurrentRotation
// holds the grid heading and must agree with the transform, because junctions work out the way
// back from it. Death sets TriggeredDead, which stops the grid walk until DyingAnimation either
// destroys the object or puts it on its respawn point.
constexpr float kAheadLength = 21;
constexpr float kSideLength = 8;
constexpr float kDyingSeconds = 3.5f;
constexpr float kDyingFramesPerSecond = 2;
}  // namespace

namespace {
// A marker's reach in the ground plane: its collider's centre and a radius around it.
bool MarkerExtent(const engine::GameObject& go, engine::Vec3& centre, float& radius) {
    const engine::Vec3 scale = go.transform().lossyScale();
    // Height plays no part in a ground-plane reach, so the y scale is ignored and the larger of
    // the other two is used.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
    if (auto* box = go.GetComponent<engine::BoxCollider>()) {
        centre = go.transform().TransformPoint(box->center);
        // Half the diagonal covers the box at any yaw: a 3 by 4 box at scale 1 gets radius 2.5.
        radius = 0.5f * std::hypot(box->size.x, box->size.z) * s;
        return true;
    }
    if (auto* sphere = go.GetComponent<engine::SphereCollider>()) {
        centre = go.transform().TransformPoint(sphere->center);
        radius = sphere->radius * s;
        return true;
    }
    return false;
}

// Searches the object and all its descendants for a marker whose circle touches the strip walked
// along dir. The direction must have length 1, or the projection below is wrong.
bool MarkerAhead(const engine::GameObject& go, const engine::Vec2& from, const engine::Vec2& dir, float reach, int layer) {
    engine::Vec3 c;
    float r = 0;
    if (go.layer() == layer && MarkerExtent(go, c, r)) {
        const engine::Vec2 v = engine::Vec2(c.x, c.z) - from;
        const float along = glm::dot(v, dir);
        // With from (0, 0), dir (0, 1), reach 0.5 and a marker of radius 0.5 at (1, 10), along is
        // 10 and the sideways distance 1, which just counts. Allowing along down to -r includes a
        // marker that the starting point already overlaps.
        if (along >= -r && glm::length(v - along * dir) <= r + reach) return true;
    }
    for (const engine::Transform* child : go.transform().children())
        if (MarkerAhead(child->gameObject(), from, dir, reach, layer)) return true;
    return false;
}
}  // namespace

void EnemyNPC::CheckAuthoring(const EnemyNPC& enemy, engine::SceneCheckReport& report) {
    report.Require(enemy.Sprite, "Sprite");
    report.Require(enemy.RespawnWayPoint, "RespawnWayPoint");
    // Searching backwards from position 0 can match only at the start of the path, so this tests
    // for a prefix.
    if (report.file().rfind("prefabs/", 0) == 0) return;
    const int layer = engine::LayerMask::NameToLayer("Waypoint");
    const engine::Transform& t = enemy.transform();
    const engine::Vec3 f = t.forward();
    // A direction with almost no ground component cannot be normalized, so the check ends before
    // the division.
    if (std::hypot(f.x, f.z) < 1e-4f) {
        report.Problem("", "the enemy does not face along the ground");
        return;
    }
    const engine::Vec2 dir = glm::normalize(engine::Vec2(f.x, f.z));
    const engine::Vec2 from(t.position().x, t.position().z);
    float reach = 0.5f;  // the enemy's own size
    if (auto* own = enemy.GetComponent<engine::SphereCollider>()) reach = own->radius;
    const engine::GameObject* root = &enemy.gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    const engine::Scene* scene = root->scene();
    bool found = false;
    if (scene)
        for (const engine::GameObject* r : scene->rootObjects())
            if (MarkerAhead(*r, from, dir, reach, layer)) found = true;
    if (!found) report.Problem("", "walking ahead from where it stands, the enemy meets no marker on the \"Waypoint\" layer");
}

void EnemyNPC::Describe(engine::TypeBuilder<EnemyNPC>& t) {
    ENGINE_FIELD(t, speed);
    ENGINE_FIELD(t, IgnoreMe);
    ENGINE_FIELD(t, RespawnWayPoint);
    ENGINE_FIELD(t, Sprite);
    ENGINE_FIELD(t, Animation);
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, lineOfSight);
    ENGINE_FIELD(t, enemyAudio);
    ENGINE_FIELD(t, IsClone);
    ENGINE_METHOD(t, Respawn);
    ENGINE_METHOD(t, ExitNavArea);
    ENGINE_METHOD(t, SetFirstDestination);
}

bool EnemyNPC::FollowingPlayer() const {
    engine::NavMeshAgent* a = agent.get();
    return a && a->enabled();
}

// The agent's enabled flag is the only record of the mode. An enemy without an agent therefore
// always counts as walking the grid.
void EnemyNPC::SetFollowingPlayer(bool on) {
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(on);
}

void EnemyNPC::OnEnable() {
    const int mode = CurrentGameMode();
    if (mode == kGameModeNoEnemies) {
        gameObject().SetActive(false);
        return;
    }
    // The flag is set on this enemy as well as the copy, so disabling and enabling it again makes
    // no further copy.
    if (mode == kGameModeDoubled && !IsClone) {
        // The copy carries the flag, so it does not copy itself again.
        IsClone = true;
        engine::Instantiate(gameObject(), transform().position(), transform().rotation(), transform().parent());
    }
}

void EnemyNPC::Start() {
    _waypointLayer = engine::LayerMask::NameToLayer("Waypoint");
    // The first junction needs a heading to reverse, so it is taken from the rotation the enemy
    // was placed with.
    CurrentRotation = Yaw();
}

float EnemyNPC::Yaw() const { return heading::Normalize(transform().eulerAngles().y); }

void EnemyNPC::TurnTo(float h) { transform().SetEulerAngles(engine::Vec3(0, h, 0)); }

void EnemyNPC::Update() {
    if (FollowingPlayer() || TriggeredDead) return;
    // The step follows the transform, not CurrentRotation, so code that sets a new heading must
    // also call TurnTo.
    transform().Translate(transform().forward() * (speed * engine::Time::DeltaTime()));
}

void EnemyNPC::MoveOnto(const engine::GameObject& marker) {
    if (marker.transform().parent() == transform().parent()) transform().SetLocalPosition(marker.transform().localPosition());
    else transform().SetPosition(marker.transform().position());
}

void EnemyNPC::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.layer() != _waypointLayer) return;
    if (o.CompareTag("Waypoint")) {
        if (auto* junction = o.GetComponent<Waypoint>()) AtJunction(*junction);
    } else if (o.CompareTag("WaypointArea")) {
        EnterArea(o);
    } else if (o.CompareTag("NavMeshWaypoint")) {
        // CurrentArea stays set after the enemy leaves an area. With the agent off, such a contact
        // changes only destination, because FollowPlayer then drops the position.
        if (CurrentArea) SetDestination(&o);
    }
}

// The order of the cases is their priority: a single open heading is taken without looking, then a
// player in sight decides, then the trail, and only then chance.
void EnemyNPC::AtJunction(Waypoint& junction) {
    std::vector<float>& headings = junction.Rotations;
    if (headings.empty()) {
        engine::LogWarning(engine::Str("Waypoint \"", junction.gameObject().path(), "\" has no open direction"));
        return;
    }
    if (headings.size() == 1) {
        LastRotation = CurrentRotation;
        CurrentRotation = headings[0];
        TurnTo(CurrentRotation);
        return;
    }
    // True means the crossing is settled, which includes going straight on towards a player ahead.
    if (LookAhead(junction)) return;
    LastRotation = CurrentRotation;
    if (junction.ForceRotation) {
        // The player's trail.
        CurrentRotation = heading::Normalize(junction.ForcedRotation);
        // The trigger fires where the colliders meet, not at the marker's centre. Turning there
        // would shift the walk onto a parallel line beside the corridor, so the enemy is first put
        // on the marker; going straight needs no such correction.
        if (!heading::Same(CurrentRotation, LastRotation)) MoveOnto(junction.gameObject());
        TurnTo(CurrentRotation);
        return;
    }
    InverseRotation = heading::Inverse(CurrentRotation);
    // Arriving with heading 90 at a list of 270, 0, 90 takes out 270, draws from 0 and 90, and
    // leaves the list as 0, 90, 270. Only one entry is taken out, so a heading listed twice could
    // still send the enemy back.
    auto back = std::find_if(headings.begin(), headings.end(), [&](float h) { return heading::Same(h, InverseRotation); });
    const bool tookBack = back != headings.end();
    float removed = 0;
    if (tookBack) {
        // Erasing invalidates the iterator, so the value is copied first for putting back later.
        removed = *back;
        headings.erase(back);
    }
    float next = CurrentRotation;
    // At least two headings reach this point and at most one was removed, so there is one to draw.
    if (!headings.empty()) next = headings[size_t(engine::Random::Range(0, int(headings.size())))];
    if (tookBack) headings.push_back(removed);
    CurrentRotation = next;
    if (!heading::Same(CurrentRotation, LastRotation)) MoveOnto(junction.gameObject());
    TurnTo(CurrentRotation);
}

bool EnemyNPC::PlayerAlong(const engine::Vec3& origin, const engine::Vec3& direction, float length) {
    engine::RaycastHit hit;
    // The mask is inverted because IgnoreMe names the layers to pass through. A wall that the ray
    // reports hides the player behind it.
    if (!engine::Physics::Raycast(origin, direction, hit, length, engine::LayerMask{~IgnoreMe.value})) return false;
    _hit = hit;
    engine::Collider* c = hit.collider.get();
    return c && c->gameObject().layer() == kPlayerLayer;
}

bool EnemyNPC::LookAhead(Waypoint& junction) {
    // The rays start at the junction, not at the enemy, which may still be short of it; from there
    // the side rays look down the side corridors.
    const engine::Vec3 origin = junction.transform().position();
    if (PlayerAlong(origin, transform().forward(), kAheadLength)) return true;  // cross unchanged
    const engine::Vec3 right = transform().right();
    float turn = 0;
    if (PlayerAlong(origin, right, kSideLength)) turn = 90;
    else if (PlayerAlong(origin, -right, kSideLength)) turn = -90;
    else return false;
    LastRotation = CurrentRotation;
    MoveOnto(junction.gameObject());
    // Facing 0 with the player on the left calls TurnTo(-90), which Yaw reads back as about 270;
    // rounding then removes the small error from the rotation.
    TurnTo(Yaw() + turn);
    CurrentRotation = heading::Normalize(std::nearbyint(Yaw()));  // to the nearest degree, halves to even
    return true;
}

void EnemyNPC::EnterArea(engine::GameObject& volume) {
    // The agent has to be on before SetFirstDestination, since FollowPlayer ignores positions
    // while it is off.
    SetFollowingPlayer(true);
    if (LineOfSightNew* cone = lineOfSight.get()) cone->gameObject().SetActive(true);
    CurrentArea = volume.GetComponentInParent<NavArea>();
    if (!CurrentArea) engine::LogWarning(engine::Str("Area volume \"", volume.path(), "\" belongs to no NavArea"));
    SetFirstDestination();
    EnteredNavArea = true;
}

void EnemyNPC::FollowPlayer(const engine::Vec3& position) {
    engine::NavMeshAgent* a = agent.get();
    if (a && a->isActiveAndEnabled()) a->SetDestination(position);
}

void EnemyNPC::SetFirstDestination() {
    NavArea* area = CurrentArea.get();
    if (!area || area->WayPoints.empty()) return;
    destination = area->WayPoints[size_t(engine::Random::Range(0, int(area->WayPoints.size())))];
    if (engine::GameObject* d = destination.get()) FollowPlayer(d->transform().position());
}

void EnemyNPC::SetDestination(engine::GameObject* CurrentWaypoint) {
    NavArea* area = CurrentArea.get();
    if (!area) return;
    // Counting the other markers first lets one draw give each the same chance. With four markers,
    // the current one at index 1 and pick = 1, index 0 lowers pick to 0, index 1 is skipped and
    // index 2 is chosen.
    int others = 0;
    for (auto& m : area->WayPointsWithExits) others += m.get() != CurrentWaypoint;
    if (others == 0) return;
    int pick = engine::Random::Range(0, others);
    for (auto& m : area->WayPointsWithExits) {
        if (m.get() == CurrentWaypoint) continue;
        if (pick-- == 0) {
            destination = m;
            break;
        }
    }
    if (engine::GameObject* d = destination.get()) FollowPlayer(d->transform().position());
}

void EnemyNPC::ExitNavArea() {
    SetFollowingPlayer(false);
    if (LineOfSightNew* cone = lineOfSight.get()) cone->gameObject().SetActive(false);
    EnteredNavArea = false;
}

void EnemyNPC::Respawn() {
    // The heading is read from the transform, so a caller that also turns the enemy must do so
    // first.
    CurrentRotation = Yaw();
    SetFollowingPlayer(false);
    destination = nullptr;
    TriggeredDead = false;
}

void EnemyNPC::Death(bool PlayerHit) {
    // A second call while dying would store the slowed frame rate in AnimationFPS as the normal
    // one, and take another item.
    if (TriggeredDead) return;
    StopAllRoutines();
    TriggeredDead = true;
    if (AnimateSpriteUV* anim = Animation.get()) {
        AnimationFPS = anim->framesPerSecond;
        anim->framesPerSecond = kDyingFramesPerSecond;
    }
    // Dying inside an area ends the area mode, so after respawning the enemy walks the grid again.
    if (lineOfSight && EnteredNavArea) {
        lineOfSight->DeathOnPlayerHit();
        SetFollowingPlayer(false);
        EnteredNavArea = false;
    }
    if (PlayerHit) {
        if (InventoryManager* inventory = InventoryManager::Instance()) {
            if (inventory->Items.empty()) inventory->DeathScreen();
            else inventory->RemoveItem(inventory->Items.back().get());
        } else {
            engine::LogWarning(engine::Str("Enemy \"", gameObject().path(), "\" hit the player, but there is no inventory manager"));
        }
    }
    if (EnemyAudio* audio = enemyAudio.get()) audio->Death(kDyingSeconds);
    StartRoutine(DyingAnimation(kDyingSeconds, PlayerHit));
}

// Blinks by switching between invisible and an alpha that falls from 1 to 0.2. The duration must
// be above zero because it divides t, and t and incremSec are members that must hold 0 and 2.5 on
// entry.
engine::Routine EnemyNPC::DyingAnimation(float seconds, bool respawn) {
    engine::Log("animating death");
    animSwitch = false;
    while (true) {
        UpdateLerp = t / seconds;
        UpdateAlpha = engine::math::Lerp(1.0f, 0.2f, UpdateLerp);
        if (engine::SpriteRenderer* s = Sprite.get()) s->color = engine::Color(1, 1, 1, animSwitch ? 0.0f : UpdateAlpha);
        animSwitch = !animSwitch;
        if (UpdateLerp >= 1) {
            if (!respawn) {
                engine::Destroy(&gameObject());
                co_return;
            }
            if (AnimateSpriteUV* anim = Animation.get()) anim->framesPerSecond = AnimationFPS;
            if (engine::SpriteRenderer* s = Sprite.get()) s->color = engine::Color::White();
            // The next death starts from these values; a t left at its end value would finish that
            // animation on its first pass.
            incremSec = 2.5f;
            t = 0;
            TriggeredDead = false;
            // Only the position is reset; the enemy walks on with the rotation it had.
            if (engine::GameObject* point = RespawnWayPoint.get()) MoveOnto(*point);
            else engine::LogWarning(engine::Str("Enemy \"", gameObject().path(), "\" has no RespawnWayPoint"));
            engine::Log("transform to respawn point");
            co_return;
        }
        // The blinking speeds up: the waits are 1/2.7 = 0.37 s, 1/2.9 = 0.34 s and so on. For 3.5
        // seconds t passes the end after 14 waits, at about 3.65.
        incremSec += 0.2f;
        const float wait = 1.0f / incremSec;
        co_await engine::WaitForSeconds(wait);
        t += wait;
    }
}

}  // namespace game
