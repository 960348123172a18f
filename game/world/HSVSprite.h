// Shifts a sprite's hue and saturation (the shader vector "_HSLAAdjust") while objects on layer 4
// (desaturate) or layer 14 (hue shift) touch it, and shifts them back when they leave.
#pragma once

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game {

class HSVSprite : public engine::Behaviour {
public:
    float Seconds = 3;
    float EndSaturation = -1;
    float EndHue = 0.5f;
    float HueSaturationValue = -0.25f;
    float t = 0;  // shared by running shifts; a contact does not stop one still running
    float UpdateLerp = 0;
    float UpdateSaturation = 0;
    float UpdateHue = 0;

    static constexpr int kDesaturateLayer = 4;
    static constexpr int kHueLayer = 14;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<HSVSprite>& t);

protected:
    void Start() override;

private:
    engine::Routine Desaturate(float StartValue, float EndValue);
    engine::Routine ChangeHue(float StartValue, float EndValue, float SaturationValue, float SatValue2);
    engine::Material* objMaterial();
    engine::Ref<engine::Renderer> rend_;
};

}  // namespace game
