// Starts a level scene on a black screen and fades the picture in once the lighting has settled.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class CameraFadeOnStart : public engine::Behaviour {
public:
    bool fadeInWhenSceneStarts = true;
    bool WaitUntilGI = true;
    engine::Color fadeColor = engine::Color::Black();
    float fadeTime = 5;
    bool GILoaded = false;
    bool updateFunction = true;
    engine::Ref<engine::GameObject> fade;

    // Fades the overlay in from fadeColor to transparent over fadeTime seconds.
    void Fade();
    void IsFading() {}

    static void Describe(engine::TypeBuilder<CameraFadeOnStart>& t);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void SetUpOverlay();
};

}  // namespace game
