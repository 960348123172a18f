// AudioFadeSphere: the distance blend of a volume.
#include "game/audio/AudioFadeSphere.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/scene_check.h"
#include "game/audio/MusicLevel.h"

namespace game {

// Drives a volume from the player's distance to the centre of a sphere. Start derives the inner
// radius from the collider, and entering the trigger starts a routine that calls Step once per
// frame. Step turns the distance into an eased factor and writes the volume when that factor
// changes. Leaving stops the routine and writes the outside value.
void AudioFadeSphere::Describe(engine::TypeBuilder<AudioFadeSphere>& t) {
    ENGINE_FIELD(t, LerpDistance);
    ENGINE_FIELD(t, Radius);
    ENGINE_FIELD(t, Difference);
    ENGINE_FIELD(t, PlayerTag);
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, Player);
    ENGINE_FIELD(t, UpdateDistance);
    ENGINE_FIELD(t, InitialDistance);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, LastFrameLerp);
    ENGINE_FIELD(t, InsideVolume);
    ENGINE_FIELD(t, OutsideVolume);
    ENGINE_FIELD(t, UpdateVolume);
}

void AudioFadeSphere::CheckAuthoring(const AudioFadeSphere& s, engine::SceneCheckReport& r) {
    if (!s.gameObject().GetComponent<engine::SphereCollider>()) r.Problem("", "needs a SphereCollider on its object");
    if (!(s.LerpDistance > 0)) r.Problem("LerpDistance", "must be positive");
}

void AudioFadeSphere::Start() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) Radius = sphere->radius;
    else engine::LogError(engine::Str("AudioFadeSphere on \"", gameObject().path(), "\" has no SphereCollider"));
    // The inner radius, where the blend ends: a radius of 30 with a LerpDistance of 10 gives 20.
    Difference = Radius - LerpDistance;
}

void AudioFadeSphere::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(PlayerTag)) return;
    Player = &other.gameObject();
    // Starts as if at the surface, so Step writes nothing until the eased factor differs from 1.
    LerpFloat = 1;
    InitialDistance = Radius - Difference;
    // Looked up on entry and then kept; if there is no music yet, the next entry tries again.
    if (!aSource)
        if (MusicLevel* music = MusicLevel::I()) aSource = music->Source();
    // One routine at a time, or two would write the same volume.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(UpdateChanges());
}

void AudioFadeSphere::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(PlayerTag)) return;
    // Stopped before the outside value is written, so no later step overwrites it.
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    if (engine::AudioSource* s = aSource.get()) s->volume = UpdateVolume = OutsideVolume;
}

engine::Routine AudioFadeSphere::UpdateChanges() {
    for (;;) {
        Step();
        co_await engine::NextFrame();
    }
}

void AudioFadeSphere::Step() {
    engine::GameObject* player = Player.get();
    if (!player) return;
    const float d = glm::length(player->transform().position() - transform().position());
    // Negative inside the inner radius, which clamps to 0 below. With radii 20 and 30, a distance
    // of 22.5 gives 2.5, f = 0.25 and an eased factor of 0.0625 * 2.5 = 0.156.
    UpdateDistance = d - Difference;
    // A shell of no depth switches at the inner radius instead of dividing by zero.
    const float f = InitialDistance > 0 ? engine::math::Clamp01(UpdateDistance / InitialDistance) : (UpdateDistance > 0 ? 1.0f : 0.0f);
    LastFrameLerp = LerpFloat;
    LerpFloat = f * f * (3 - 2 * f);
    if (LerpFloat != LastFrameLerp)
        if (engine::AudioSource* s = aSource.get()) s->volume = UpdateVolume = engine::math::LerpUnclamped(InsideVolume, OutsideVolume, LerpFloat);
}

}  // namespace game
