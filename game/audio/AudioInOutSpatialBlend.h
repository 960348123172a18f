// AudioInOutSpatialBlend: a trigger zone that fades a source's spatial blend to InsideSpatialBlend when a
// collider tagged desiredTag enters and to OutsideSpatialBlend when it leaves. The source is its own
// when none is set.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class AudioInOutSpatialBlend : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> aSource;
    float InsideSpatialBlend = 0;
    float OutsideSpatialBlend = 0;
    float FadeSeconds = 5;
    std::string desiredTag = "Player";
    bool GetInsideSpatialBlendFromTarget = false;   // InsideSpatialBlend := the source's blend at start
    bool GetOutsideSpatialBlendFromTarget = false;  // OutsideSpatialBlend := the source's blend at start

    void FadeTo(float v);

    static void Describe(engine::TypeBuilder<AudioInOutSpatialBlend>& t);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::RoutineHandle fade_;
};

}  // namespace game
