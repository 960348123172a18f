// The audio folder's component types: level music, snapshot fades, ambient zones, emitters, interface clicks.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/audio/AudioFadeBox.h"
#include "game/audio/AudioFadeSphere.h"
#include "game/audio/AudioInOutFadeVolume.h"
#include "game/audio/AudioInOutSpatialBlend.h"
#include "game/audio/AudioTori.h"
#include "game/audio/FadeToAudioSnapshot.h"
#include "game/audio/InterfaceSounds.h"
#include "game/audio/MusicLevel.h"
#include "game/audio/MusicaFinale.h"
#include "game/audio/PlayRandomClipLoop.h"
#include "game/audio/PlaySoundThenKill.h"
#include "game/audio/SoundOverTime.h"
#include "game/audio/TwoAmbientSoundsManager.h"

namespace game {

// Names each audio component type to the engine's registration macros, in one function for the
// whole folder. The types' fields and methods are listed in their own Describe functions, so a new
// audio component needs both a Describe and a line here.
void RegisterAudioTypes() {
    ENGINE_REGISTER(MusicLevel);
    ENGINE_REGISTER(MusicaFinale);
    ENGINE_REGISTER(FadeToAudioSnapshot);
    ENGINE_REGISTER(AudioInOutFadeVolume);
    ENGINE_REGISTER(AudioInOutSpatialBlend);
    ENGINE_REGISTER(AudioFadeSphere);
    ENGINE_REGISTER(AudioFadeBox);
    ENGINE_REGISTER(TwoAmbientSoundsManager);
    ENGINE_REGISTER(SoundOverTime);
    ENGINE_REGISTER(PlayRandomClipLoop);
    // Uccello's own Describe lists nothing, so the base is named here: clips and source are
    // described only by PlayRandomClipLoop.
    ENGINE_REGISTER_DERIVED(Uccello, PlayRandomClipLoop);
    ENGINE_REGISTER(AudioTori);
    ENGINE_REGISTER(PlaySoundThenKill);
    ENGINE_REGISTER(InterfaceSounds);
}

}  // namespace game
