// AudioInOutSpatialBlend: the enter / exit fades of the spatial blend.
#include "game/audio/AudioInOutSpatialBlend.h"

#include "engine/scene/game_object.h"
#include "game/audio/SourceFade.h"

namespace game {

// Moves a source's spatial blend between two values as tagged colliders cross the trigger. Start
// settles which source to use and, where asked, reads the blend values from it. The trigger
// handlers then pass one of those values to FadeTo, which runs the shared fade routine.
void AudioInOutSpatialBlend::Describe(engine::TypeBuilder<AudioInOutSpatialBlend>& t) {
    ENGINE_FIELD(t, aSource);
    ENGINE_FIELD(t, InsideSpatialBlend);
    ENGINE_FIELD(t, OutsideSpatialBlend);
    ENGINE_FIELD(t, FadeSeconds);
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, GetInsideSpatialBlendFromTarget);
    ENGINE_FIELD(t, GetOutsideSpatialBlendFromTarget);
}

void AudioInOutSpatialBlend::Start() {
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
    if (!aSource) return;
    if (GetInsideSpatialBlendFromTarget) InsideSpatialBlend = aSource->spatialBlend;
    if (GetOutsideSpatialBlendFromTarget) OutsideSpatialBlend = aSource->spatialBlend;
}

void AudioInOutSpatialBlend::FadeTo(float v) {
    if (!aSource) return;
    // Stopping the fade under way keeps two routines from writing the blend in the same frames.
    // The new fade starts from whatever value the old one had reached.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(FadeSourceValue(aSource, &engine::AudioSource::spatialBlend, v, FadeSeconds));
}

void AudioInOutSpatialBlend::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(desiredTag)) FadeTo(InsideSpatialBlend);
}

void AudioInOutSpatialBlend::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(desiredTag)) FadeTo(OutsideSpatialBlend);
}

}  // namespace game
