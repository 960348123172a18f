// ForestaGradientLerpSphere: a jungle sphere that blends the camera background over time (not by
// distance) when the player enters and leaves, switching the forest particles' colours with it. Every
// entry or exit stops the blends of all spheres of this kind, so only the latest runs, from the colour
// on screen.
#pragma once

#include <vector>

#include "engine/core/gradient.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/world/HSBColor.h"
#include "game/world/IForestaParticleIndicator.h"

namespace game {

class ForestaGradientLerpSphere : public engine::Behaviour {
public:
    int playLayer = -1;  // the "Player" layer
    engine::Ref<IForestaParticleIndicator> foresta;
    engine::Ref<engine::Camera> mainCam;
    engine::Color Color1;          // the background when it started: the colour outside
    HSBColor Color1HSB;
    HSBColor Color2HSB;
    engine::Color CameraBackgroundColor = engine::Color::Black();  // the colour inside
    engine::Gradient InsideGradient;  // the particles' colours inside
    std::vector<engine::Ref<ForestaGradientLerpSphere>> spheres;
    bool InsideLuogo = false;  // set by the jungle's place triggers: entries and exits are ignored
    float Seconds = 6;
    float t = 0;
    float LerpFloat = 0;
    HSBColor UpdateColorHSB;
    engine::Color UpdateColor;

    // Blends the camera background from StartColor to EndColor over Seconds of game time.
    engine::Routine Lerp(HSBColor StartColor, HSBColor EndColor);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<ForestaGradientLerpSphere>& t);

private:
    void Begin(const HSBColor& end);
    void NoIndicator() const;
};

}  // namespace game
