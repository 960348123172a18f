// IScatteringEffect: the intensity of the camera's screen-space scattering and fog image effect, which
// the scattering spheres blend (the rendering effects implement it).
#pragma once

namespace game {

class IScatteringEffect {
public:
    virtual ~IScatteringEffect() = default;
    virtual float intensity() const = 0;
    virtual void SetIntensity(float value) = 0;
};

}  // namespace game
