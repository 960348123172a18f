// The desert's monster: a dog that roams between its markers with its navigation agent, chases the
// player its sight cone sees (or who walks into it), and, once the item it guards is taken, dies by
// tumbling away under a weak gravity and vanishing about 24.5 s later.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "game/characters/LineOfSightMostro.h"

namespace game {

class MostroNPC : public engine::Behaviour, public IMonsterChase {
public:
    static constexpr float kFallWait = 2.5f;     // from Death to the tumble
    static constexpr float kSoundWait = 6.0f;    // then the falling sound
    static constexpr float kColliderWait = 1.0f; // then the capsule goes
    static constexpr float kRemoveWait = 15.0f;  // then the monster

    engine::Ref<engine::SpriteRenderer> Sprite;        // the child drawing the monster; its billboards switch at death
    engine::Ref<engine::NavMeshAgent> agent;           // its own when not set
    engine::Ref<engine::GameObject> destination;       // the marker it heads for
    std::vector<engine::Ref<engine::GameObject>> WayPoints;
    std::shared_ptr<engine::AudioClip> Caduta;         // the falling sound
    int _playerLayer = -1;
    int _waypointLayer = -1;

    // Heads for a marker other than current, drawn uniformly (each marker once however often listed).
    // Ignored while the agent is off.
    void SetDestination(engine::GameObject* CurrentWaypoint);
    // Heads for a point; ignored while the agent is off.
    void FollowPlayer(const engine::Vec3& position) override;
    void ResumeDestination() override { SetDestination(destination.get()); }
    // The death sequence (restarted when called again).
    void Death();
    // For scene events: with nothing carried the player's death, otherwise the last carried item is lost.
    void RemoveItem();

    static void Describe(engine::TypeBuilder<MostroNPC>& t);
    // An agent, and at least two different markers to roam between.
    static void CheckAuthoring(const MostroNPC& m, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Dying();
};

}  // namespace game
