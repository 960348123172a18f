// A pooled enemy that lives a few seconds: spawned by a particle spawner, it heads for what the
// monster's sight cone sees, blinks out over the last quarter of its life and returns to the pool.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class FadeEnemy : public engine::Behaviour {
public:
    float lifetime = 0;                          // seconds, drawn at each respawn
    engine::Ref<engine::Renderer> ItemSprite;    // whose material blinks
    engine::Ref<engine::GameObject> mostro;      // holds the sight cone whose targets it goes for
    engine::Color StartColor = engine::Color::White();  // its alpha scales the lifetime
    engine::Color TransparentColor{1, 1, 1, 0.2f};
    engine::Ref<engine::AudioSource> aSource;    // its own source when not set
    float _startVolume = 1;

    // A new life: lifetime = StartColor's alpha times a whole number from 4 to 8 (to one decimal); the
    // fade-out begins, and the enemy heads for the cone's first target if it sees one.
    void Respawn();

    static void Describe(engine::TypeBuilder<FadeEnemy>& t);
    static void CheckAuthoring(const FadeEnemy& e, engine::SceneCheckReport& report) { report.Require(e.ItemSprite, "ItemSprite"); }

protected:
    void Awake() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine FadeOut();
};

}  // namespace game
