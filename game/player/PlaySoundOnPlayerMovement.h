// PlaySoundOnPlayerMovement: a sound prop. While the object named "Player" is inside its trigger and
// moves, a clip chosen at random plays on its source whenever the source is free.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/audio/SoundRandom.h"

namespace game {

class PlaySoundOnPlayerMovement : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    engine::Ref<engine::GameObject> player;  // the object named "Player" when not set
    bool playerInside = false;
    engine::Vec3 playerPrevPos{0, 0, 0};

    static void Describe(engine::TypeBuilder<PlaySoundOnPlayerMovement>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::AudioSource> source_;
    SoundRandom random_;
};

}  // namespace game
