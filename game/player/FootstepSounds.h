// FootstepSounds: footstep sounds while the player walks, alternating two sources (the feet), chosen
// from the set of the ground type under the player (1, 2 or 3; any other type is silent). A steady walk
// sounds a step every delayBetweenSteps + delayBeforeSteps (0.65 s).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "game/audio/SoundRandom.h"

namespace game {

class FootstepSounds : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> stepSound1, stepSound2, stepSound3;
    engine::Ref<engine::AudioSource> footSource1, footSource2;
    float delayBeforeSteps = 0.2f;
    float delayBetweenSteps = 0.45f;
    int groundType = 0;
    float isPlayerWalking = 0;  // seconds of continuous walking
    float footAudioVolume = 0.4f;
    float footAudioRandomness = 0.1f;
    float soundEffectPitchRandomness = 0.05f;
    float MinSpeed = 1;

    // The clips of a ground type (null for a type without a set).
    const std::vector<std::shared_ptr<engine::AudioClip>>* StepSounds(int type) const;
    // One step on a source, if the body moves faster than MinSpeed: a clip of the ground's set at a
    // random volume and pitch around footAudioVolume and 1.
    void Step(engine::AudioSource* source);

    static void Describe(engine::TypeBuilder<FootstepSounds>& t);

protected:
    void Start() override;
    void Update() override;

private:
    float Speed() const;
    bool ValidGround() const { return groundType >= 1 && groundType <= 3; }
    engine::Routine StepLoop();
    SoundRandom random_;
};

}  // namespace game
