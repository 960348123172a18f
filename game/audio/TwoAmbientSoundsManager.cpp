// TwoAmbientSoundsManager: the per-frame cross-fade.
#include "game/audio/TwoAmbientSoundsManager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

namespace {
// Cross-fades two ambient sources according to one flag. Awake stores both volumes as the levels
// to return to, the trigger handlers set and clear inside, and Update moves each source towards
// its target every frame. Both handlers compare the object's name, not its tag, with this
// constant.
constexpr const char* kPlayerName = "Player";
}

void TwoAmbientSoundsManager::Describe(engine::TypeBuilder<TwoAmbientSoundsManager>& t) {
    ENGINE_FIELD(t, sourceToTurnOff);
    ENGINE_FIELD(t, sourceToTurnOn);
    ENGINE_FIELD(t, fadeSpeed);
    ENGINE_FIELD(t, inside);
    ENGINE_FIELD(t, sourceToTurnOffStartVolume);
    ENGINE_FIELD(t, sourceToTurnOnStartVolume);
}

// Both sources are required of the scene, though at run time a missing one is skipped and the
// other still fades.
void TwoAmbientSoundsManager::CheckAuthoring(const TwoAmbientSoundsManager& m, engine::SceneCheckReport& r) {
    r.Require(m.sourceToTurnOff, "sourceToTurnOff");
    r.Require(m.sourceToTurnOn, "sourceToTurnOn");
}

void TwoAmbientSoundsManager::Awake() {
    // Read before Update changes the volumes; these values replace whatever the scene stored in
    // the two fields.
    if (sourceToTurnOff) sourceToTurnOffStartVolume = sourceToTurnOff->volume;
    if (sourceToTurnOn) sourceToTurnOnStartVolume = sourceToTurnOn->volume;
}

void TwoAmbientSoundsManager::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == kPlayerName) inside = true;
}

void TwoAmbientSoundsManager::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() == kPlayerName) inside = false;
}

void TwoAmbientSoundsManager::Update() {
    engine::AudioSource* on = sourceToTurnOn.get();
    engine::AudioSource* off = sourceToTurnOff.get();
    const float dt = engine::Time::DeltaTime();
    if (inside) {
        // With fadeSpeed 0.5 and a frame of 0.02 s the volume gains 0.01, and min stops it at the
        // starting level.
        if (on && on->volume < sourceToTurnOnStartVolume)
            on->volume = std::min(on->volume + dt * fadeSpeed, sourceToTurnOnStartVolume);
        if (off && off->volume > 0) off->volume = std::max(off->volume - (dt + fadeSpeed), 0.0f);
    } else {
        // inside is false by default, so this source sinks to silence from the first frames until
        // the player enters.
        if (on && on->volume > 0) on->volume = std::max(on->volume - dt * fadeSpeed, 0.0f);
        if (off && off->volume < sourceToTurnOffStartVolume)
            off->volume = std::min(off->volume + (dt + fadeSpeed), sourceToTurnOffStartVolume);
    }
}

}  // namespace game
