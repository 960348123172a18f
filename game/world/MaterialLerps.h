// Timed blends of a renderer's material: its colour, the whole material between two, one float property.
#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

// Blends "_Color" of rend's own material from the material's colour (GetStartColorFromTarget) or
// startColor to endColor, linearly in RGBA, each time it is switched on; a running blend restarts.
class MaterialColorLerpTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float timePassed = 0;
    float LerpFloat = 0;
    engine::Ref<engine::Renderer> rend;  // its own renderer when left empty
    bool GetStartColorFromTarget = false;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    engine::Color updateColor = engine::Color::White();

    static void Describe(engine::TypeBuilder<MaterialColorLerpTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Fade();
};

// Installs material1 on rend, then blends the renderer's own material from material1 to material2
// (every colour and float). An earlier blend is not stopped. Seconds 0 installs material2 at once.
class MaterialLerpTime : public engine::Behaviour {
public:
    float Seconds = 0;
    float timePassed = 0;  // reset only when a blend ends
    float LerpFloat = 0;
    engine::Ref<engine::Renderer> rend;
    std::shared_ptr<engine::Material> material1, material2;

    static void Describe(engine::TypeBuilder<MaterialLerpTime>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Fade();
};

// Blends the float property FloatName of rend's own material from its value now (GetStartValue) or
// startValue to endValue, each time it is switched on; a running blend restarts.
class MaterialPropertyLerpTime : public engine::Behaviour {
public:
    float Seconds = 5;
    float timePassed = 0;
    float LerpFloat = 0;
    engine::Ref<engine::Renderer> rend;
    std::string FloatName;
    bool GetStartValue = true;
    float startValue = 0;
    float endValue = 0;
    float updateValue = 0;

    static void Describe(engine::TypeBuilder<MaterialPropertyLerpTime>& t);
    static void CheckAuthoring(const MaterialPropertyLerpTime& m, engine::SceneCheckReport& report) {
        if (m.FloatName.empty()) report.Problem("FloatName", "names no property");
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Fade();
};

}  // namespace game
