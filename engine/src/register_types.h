// The engine's registration functions, one per folder that has component types; each lives beside its
// components as <folder>/<folder>_types.cpp and RegisterEngineTypes calls them all.
#pragma once

namespace engine {
void RegisterUiTypes();
void RegisterRenderTypes();
void RegisterPhysicsTypes();
void RegisterNavTypes();
void RegisterParticlesTypes();
void RegisterFlockTypes();
void RegisterSceneTypes();
void RegisterAudioTypes();
void RegisterAnimTypes();
}  // namespace engine
