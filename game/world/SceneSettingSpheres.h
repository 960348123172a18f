// Distance spheres over scene-wide settings, stepped ten times a second and restored when the player
// leaves:
//   BackgroundColorSphere  the main camera's background colour (HSB blend)
//   FogColorSphere         the scene's fog colour (HSB blend)
//   FogDensitySphere       the scene's fog density
//   ScatteringLerpSphere   the intensity of the scene's scattering image effect
#pragma once

#include "engine/render/camera.h"
#include "game/world/DistanceSphere.h"
#include "game/world/HSBColor.h"
#include "game/world/IScatteringEffect.h"

namespace game {

class BackgroundColorSphere : public DistanceSphere {
public:
    engine::Color TargetColor = engine::Color::Black();  // the near value
    HSBColor TargetColorHSB;
    HSBColor OriginalColorHSB;  // the background at entry
    engine::Color UpdateColor;

    BackgroundColorSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<BackgroundColorSphere>& t);

protected:
    void OnStart() override { TargetColorHSB = HSBColor(TargetColor); }
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;

private:
    engine::Ref<engine::Camera> mainCam_;
};

class FogColorSphere : public DistanceSphere {
public:
    engine::Color TargetColor = engine::Color::Black();
    HSBColor TargetColorHSB;
    HSBColor BackgroundHSB;  // the fog colour at entry
    engine::Color UpdateColor;

    FogColorSphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<FogColorSphere>& t);

protected:
    void OnStart() override { TargetColorHSB = HSBColor(TargetColor); }
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

class FogDensitySphere : public DistanceSphere {
public:
    float TargetDensity = 0;
    float InitialDensity = 0;  // the density at entry
    float UpdateFloat = 0;

    FogDensitySphere() : DistanceSphere(15, {.rule = Rule::A, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<FogDensitySphere>& t);

protected:
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

class ScatteringLerpSphere : public DistanceSphere {
public:
    engine::Ref<IScatteringEffect> TargetScattering;  // the scene's first, found when created
    float TargetValue = 1;
    float InitialValue = 0;  // the intensity when created, then at each entry
    float UpdateValue = 0;

    ScatteringLerpSphere() : DistanceSphere(10, {.rule = Rule::B, .storeZero = true, .perFrame = false}) {}
    static void Describe(engine::TypeBuilder<ScatteringLerpSphere>& t);

protected:
    void Awake() override;
    void OnStart() override;
    bool Capture() override;
    void Write(float factor) override;
    void OnExit() override;
};

}  // namespace game
