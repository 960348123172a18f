// An enemy's sound: a looping skull sound (from a random point of the clip, or only while the player
// is inside the object's sphere when it has one), and the hit sound that drops in pitch while the enemy
// dies, after which the loop comes back.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class EnemyAudio : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;  // the object's own source when not set
    std::vector<std::shared_ptr<engine::AudioClip>> TeschioLoop;  // looping clips; one is chosen
    std::vector<std::shared_ptr<engine::AudioClip>> Danno;        // hit clips; one is chosen

    // The hit sound over `seconds` (pitch 1 to 0.4, spatial blend 0.5 to 0), then 3 s of quiet and the loop.
    void Death(float seconds);

    static void Describe(engine::TypeBuilder<EnemyAudio>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StartLoop();
    engine::Routine DeathRoutine(float seconds);
    engine::RoutineHandle death_;
};

}  // namespace game
