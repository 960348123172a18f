// The chasing enemy: a flat sprite that walks a grid of corridors in straight lines, turning at
// junctions (towards the player when it sees them, along the player's trail, else at random but never
// back), and inside navigation areas wanders with its agent and chases what its sight cone sees. Its
// touch takes the player's last item or life; then it blinks out and comes back at its respawn point.
#pragma once

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_check.h"

namespace game {

class AnimateSpriteUV;
class EnemyAudio;
class LineOfSightNew;
class NavArea;
class Waypoint;

class EnemyNPC : public engine::Behaviour {
public:
    float speed = 5;  // grid walking speed, units per second
    float CurrentRotation = 0;
    float LastRotation = 0;
    float InverseRotation = 0;
    engine::LayerMask IgnoreMe = engine::LayerMask::Nothing();  // layers the look-ahead rays pass through
    engine::Ref<engine::GameObject> RespawnWayPoint;
    engine::Ref<engine::SpriteRenderer> Sprite;
    engine::Ref<AnimateSpriteUV> Animation;  // its frame rate is slowed while dying
    float AnimationFPS = 0;
    float t = 0;
    float UpdateLerp = 0;
    float UpdateAlpha = 0;
    bool animSwitch = false;
    float incremSec = 2.5f;
    bool TriggeredDead = false;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<NavArea> CurrentArea;
    engine::Ref<engine::GameObject> destination;
    engine::Ref<LineOfSightNew> lineOfSight;
    bool EnteredNavArea = false;
    engine::Ref<EnemyAudio> enemyAudio;
    engine::RaycastHit _hit;
    int _waypointLayer = -1;
    bool IsClone = false;  // the copy made for game mode 2, or the enemy that made it

    // The agent is on: the enemy is inside an area (wandering or chasing).
    bool FollowingPlayer() const;
    void SetFollowingPlayer(bool on);

    // The enemy dies (ignored while dying); with PlayerHit it also takes the player's last item or life.
    void Death(bool PlayerHit);
    void FollowPlayer(const engine::Vec3& position);
    // Heads for a random interior marker of the current area.
    void SetFirstDestination();
    // Heads for a random marker of the area (exits included) other than the given one.
    void SetDestination(engine::GameObject* CurrentWaypoint);
    // Leaves the area: agent and sight cone off.
    void ExitNavArea();
    // Heading from the current rotation, agent off, no destination, not dying.
    void Respawn();
    // Faces a grid heading (yaw in degrees; 0 up, 90 right, 180 down, 270 left).
    void TurnTo(float heading);

    static void Describe(engine::TypeBuilder<EnemyNPC>& t);
    // The picture and the respawn point are required; walking straight ahead from where it is placed,
    // the enemy must meet a marker of the "Waypoint" layer, or it walks on forever (scenes only: a
    // template has no grid).
    static void CheckAuthoring(const EnemyNPC& enemy, engine::SceneCheckReport& report);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void AtJunction(Waypoint& junction);
    bool LookAhead(Waypoint& junction);
    bool PlayerAlong(const engine::Vec3& origin, const engine::Vec3& direction, float length);
    void EnterArea(engine::GameObject& volume);
    void MoveOnto(const engine::GameObject& marker);
    float Yaw() const;
    engine::Routine DyingAnimation(float seconds, bool respawn);
};

}  // namespace game
