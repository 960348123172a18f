// IForestaParticleIndicator: the jungle's forest-particle colours, which the forest gradient spheres
// switch when the player enters and reset when the player leaves (the jungle level implements it).
#pragma once

#include "engine/core/gradient.h"

namespace game {

class IForestaParticleIndicator {
public:
    virtual ~IForestaParticleIndicator() = default;
    // Starts the indicator's own routine that moves the particles' colours to gradient.
    virtual void SwitchColors(const engine::Gradient& gradient) = 0;
    virtual void ResetColor() = 0;
};

}  // namespace game
