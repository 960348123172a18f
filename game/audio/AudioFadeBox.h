// AudioFadeBox: the volume of every source on TargetAudio blended between indicator objects while the
// player is inside the box's trigger. Each child of the box is an indicator whose object name is its
// volume ("1", "0.2") and which carries a collider; the volume goes from the nearest indicator's value
// (standing on its collider) towards the second nearest's, by the distance from the nearest collider over
// the distance between the two. Leaving sets the nearest indicator's value.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class AudioFadeBox : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> children;  // the indicators, nearest first while updating
    bool DynamicAudio = false;                              // the player is inside
    engine::Ref<engine::GameObject> player;
    float NearAudioVolume = 0;
    float FarAudioVolume = 0;
    float LerpVolume = 0;     // the raw factor of this frame
    float LastFrameLerp = 0;  // and of the one before
    float UpdateFloat = 0;    // the volume last written
    engine::Ref<engine::GameObject> TargetAudio;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;

    // An indicator's volume: its name as a number (0 when it is not one, said once per box).
    float IndicatorVolume(const engine::GameObject& indicator);

    static void Describe(engine::TypeBuilder<AudioFadeBox>& t);
    static void CheckAuthoring(const AudioFadeBox& box, engine::SceneCheckReport& r);

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SortIndicators();
    void SetVolume(float v);
    bool warned_ = false;
    bool entered_ = false;  // the first update since the player entered writes whatever the factor
};

}  // namespace game
