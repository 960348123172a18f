// Registration of the game's component types for scene files.
#pragma once

namespace game {
// Makes every game component known to scene files (calls the engine's registration first).
void RegisterGameTypes();

// One function per folder, in game/<folder>/<Folder>Types.cpp beside the components it registers.
void RegisterFlowTypes();
void RegisterPlatformTypes();
void RegisterItemsTypes();
void RegisterCharactersTypes();
void RegisterWanderersTypes();
void RegisterUiTypes();
void RegisterInputTypes();
void RegisterRenderingTypes();
void RegisterPlayerTypes();
void RegisterWorldTypes();
void RegisterAudioTypes();
void RegisterLivingWorldTypes();
void RegisterPrototypeTypes();
void RegisterParticleHelpersTypes();
}  // namespace game
