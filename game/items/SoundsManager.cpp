// Item and death sounds.
#include "game/items/SoundsManager.h"

namespace game {

void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& t) {
    ENGINE_FIELD(t, deathMixerGroup);
    ENGINE_FIELD(t, deathSnapshot);
    ENGINE_METHOD(t, PlayEyeGet);
    ENGINE_METHOD(t, PlayEyeLost);
    ENGINE_METHOD(t, PlayDeath);
}

void SoundsManager::PlayEyeGet() {}
void SoundsManager::PlayEyeLost() {}
void SoundsManager::PlayDeath() { deathSnapshot.TransitionTo(6); }

}  // namespace game
