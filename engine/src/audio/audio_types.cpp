// The audio component types, made known to scene files.
#include "src/register_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"

namespace engine {

void RegisterAudioTypes() {
    ENGINE_REGISTER(AudioSource);
    ENGINE_REGISTER(AudioListener);
}

}  // namespace engine
