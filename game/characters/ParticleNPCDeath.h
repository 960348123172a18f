// A stream of harmful particles: a visible particle reaching the player takes the last item, or the
// life when nothing is carried or the player is already being hurt. Off in game mode 0, twice as dense
// in game mode 2.
#pragma once

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class SoundsManager;

class ParticleNPCDeath : public engine::Behaviour {
public:
    static constexpr float kVisibleAlpha = 0.3f;  // particles at or below this alpha do no harm

    engine::Ref<engine::ParticleSystem> ps;  // its own particle system, taken when created
    std::vector<engine::Particle> enter;     // the particles that entered the trigger in the last step
    engine::Ref<SoundsManager> soundsManager;
    bool removingItem = false;               // an item was just taken; the next 3 s take no other
    float t = 0;

    static void Describe(engine::TypeBuilder<ParticleNPCDeath>& t);
    static void CheckAuthoring(const ParticleNPCDeath& p, engine::SceneCheckReport& report) {
        if (!p.GetComponent<engine::ParticleSystem>()) report.Problem("", "no particle system on its object");
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnParticleTrigger() override;

private:
    engine::Routine ClearRemovingItem();
    bool doubled_ = false;  // the doubling of game mode 2 is applied once, however often it is shown
};

}  // namespace game
