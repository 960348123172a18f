// TwoAmbientSoundsManager: a cross-fade of two ambient sources while the object named "Player" is in
// the trigger: the on-source rises to its starting volume and the off-source falls to silence; outside
// they move back. The on-source moves by fadeSpeed per second; the off-source moves by (frame time +
// fadeSpeed) per frame, so with fadeSpeed 1 it jumps in a single frame.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class TwoAmbientSoundsManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> sourceToTurnOff;
    engine::Ref<engine::AudioSource> sourceToTurnOn;
    float fadeSpeed = 1;
    bool inside = false;
    float sourceToTurnOffStartVolume = 0;
    float sourceToTurnOnStartVolume = 0;

    static void Describe(engine::TypeBuilder<TwoAmbientSoundsManager>& t);
    static void CheckAuthoring(const TwoAmbientSoundsManager& m, engine::SceneCheckReport& r);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
