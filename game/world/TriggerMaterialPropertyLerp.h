// TriggerMaterialPropertyLerp: fades a float property of its renderers' own materials in on entry and out on
// exit; a fade always starts from the value reached.
#pragma once

#include "engine/render/renderer.h"
#include "game/world/TriggerVolume.h"

namespace game {

class TriggerMaterialPropertyLerp : public TriggerVolume {
public:
    std::string TriggerTag = "Player";
    RefList<engine::Renderer> rend;  // the first one's value is where a fade starts
    std::string FloatName = "_DissolveAmount";
    float Seconds = 3;
    float enterValue = 1;
    float exitValue = 0;
    float startValue = 0;
    float timePassed = 0;
    float LerpFloat = 0;
    float updateValue = 0;

    // Fades the property of every renderer from its current value to endValue over Seconds.
    engine::Routine Fade(float endValue);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<TriggerMaterialPropertyLerp>& t);
    static void CheckAuthoring(const TriggerMaterialPropertyLerp& c, engine::SceneCheckReport& report);
};

}  // namespace game
