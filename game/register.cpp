// The game's type registration: the engine's types, then each folder's (one function per folder, beside
// its components, in <Folder>/<Folder>Types.cpp).
#include "game/register.h"

#include "engine/register.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterFlowTypes();
    RegisterPlatformTypes();
    RegisterItemsTypes();
    RegisterCharactersTypes();
    RegisterWanderersTypes();
    RegisterUiTypes();
    RegisterInputTypes();
    RegisterRenderingTypes();
    RegisterPlayerTypes();
    RegisterWorldTypes();
    RegisterAudioTypes();
    RegisterLivingWorldTypes();
    RegisterPrototypeTypes();
    RegisterParticleHelpersTypes();
}

}  // namespace game
