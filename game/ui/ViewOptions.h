// The pause panel's view options: the field of view and the inverted vertical look, kept in the
// preference store under the desktop pause menu's keys ("FOV", "InvertY") and applied to every level's
// camera as it appears.
#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace game {

class ViewOptions : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> fovSlider;
    engine::Ref<engine::ui::Toggle> invertYToggle;

    void SetFOV(float degrees);
    void SetInvertY(bool inverted);
    // Applies the stored options to the main camera and its look.
    void Apply();

    static void Describe(engine::TypeBuilder<ViewOptions>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ObjectId appliedTo_{};   // the camera the options were last applied to
};

}  // namespace game
