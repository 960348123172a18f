// Scene render settings (fog, ambient colour), lights, and the global-illumination converged flag.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Scene;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Applied by every scene shader: the fragment's colour blends towards fogColor with its view depth d,
// keeping f of it: linear (end − d) / (end − start), exponential e^(−density·d), squared e^(−(density·d)²).
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

    static void Describe(StructBuilder<RenderSettings>& b);

    // The settings of the active scene, for changing them (a scene without any gets an object
    // "RenderSettings" holding the defaults).
    static RenderSettings& Current();
    static RenderSettings& Of(Scene& scene);
    // The settings of the active scene for reading, without making anything.
    static const RenderSettings& Active();
};

// Carries a scene's render settings in its scene file: an object with a "RenderSettings" component,
//   {"type": "RenderSettings", "settings": {"fog": true, "fogColor": [0.6, 0.6, 0.7, 1], ...}}
class SceneRenderSettings : public Component {
public:
    RenderSettings settings;
    static void Describe(TypeBuilder<SceneRenderSettings>& t);
};

enum class LightType { Directional = 0, Point = 1 };

// Lights for the few lit materials: the first directional light and up to four point lights.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // point lights

    ~Light() override;
    static void Describe(TypeBuilder<Light>& t);
    static const std::vector<Light*>& allLights();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Real-time global illumination has nothing to compute here; it reports converged once the active
// scene has drawn a few frames (always converged when no render module runs).
struct DynamicGI {
    static constexpr int kFramesToConverge = 3;
    static bool isConverged();
};

}  // namespace engine
