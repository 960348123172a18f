// The screen-fade overlay: a full-screen colour drawn over everything, on an object named "CameraFade"
// that is made in the active scene on first use.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class CameraFade : public Behaviour {
public:
    static constexpr const char* kObjectName = "CameraFade";
    ~CameraFade() override;

    // The overlay of the active scene, made on first call.
    static CameraFade& Instance();
    // The overlay of the active scene when one exists, else null.
    static CameraFade* Existing();

    // Sets the overlay to c at once (stopping a running fade).
    static void SetScreenOverlayColor(const Color& c);
    // Fades after delay seconds of game time over duration seconds: a fade-in goes from color to fully
    // transparent, a fade-out from transparent to color. onDone runs when the fade ends.
    static void StartAlphaFade(const Color& color, bool isFadeIn, float duration, float delay = 0,
                               std::function<void()> onDone = {});

    Color color() const { return color_; }
    bool fading() const { return fading_; }

    // Enabled overlays, drawn in this order after every camera.
    static const std::vector<CameraFade*>& allFades();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Fade(Color from, Color to, float duration, float delay, std::function<void()> onDone);
    Color color_ = Color::Clear();
    bool fading_ = false;
    RoutineHandle routine_;
};

}  // namespace engine
