// AudioFadeSphere: a source's volume blended by the player's distance from the centre of a sphere
// trigger: InsideVolume within Radius − LerpDistance of the centre, OutsideVolume at the surface, eased
// between by f²(3 − 2f). The blend runs only while the player is inside; leaving sets OutsideVolume.
// Without a source of its own it acts on the current level music.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class AudioFadeSphere : public engine::Behaviour {
public:
    float LerpDistance = 10;  // depth of the blending shell, inwards from the surface
    float Radius = 0;         // the sphere collider's radius, read when it starts
    float Difference = 0;     // Radius − LerpDistance
    std::string PlayerTag = "Player";
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::GameObject> Player;  // set on entry
    float UpdateDistance = 0;
    float InitialDistance = 0;
    float LerpFloat = 0;      // 0 inside .. 1 at the surface
    float LastFrameLerp = 0;
    float InsideVolume = 1;
    float OutsideVolume = 0;
    float UpdateVolume = 0;   // the volume last written

    static void Describe(engine::TypeBuilder<AudioFadeSphere>& t);
    static void CheckAuthoring(const AudioFadeSphere& s, engine::SceneCheckReport& r);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine UpdateChanges();
    void Step();
    engine::RoutineHandle routine_;
};

}  // namespace game
