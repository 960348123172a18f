// Texture animations: flipbooks over a grid of frames, and a list of whole textures in turn.
//
// Flipbook frames are numbered row by row from the bottom-left: frame i shows column i % columns and
// row i / columns, the texture offset (column / columns, row / rows) at scale (1 / columns, 1 / rows).
// Each step shows the next frame and waits 1 / framesPerSecond seconds of game time; index is kept
// across disable and enable, so an animation resumes where it stopped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

// The offset of frame index of a columns × rows grid.
engine::Vec2 FlipbookOffset(int index, int columns, int rows);
// False (and an error line naming the component) unless columns, rows and the rate are positive.
bool FlipbookSettingsValid(const engine::Component& c, int columns, int rows, float framesPerSecond);

// Animates propertyName of its own renderer while enabled.
class AnimatedTextureUV : public engine::Behaviour {
public:
    int columns = 2, rows = 2;
    float framesPerSecond = 5;
    int index = 0;
    std::string propertyName = "_MainTex";

    static void Describe(engine::TypeBuilder<AnimatedTextureUV>& t);
    static void CheckAuthoring(const AnimatedTextureUV& a, engine::SceneCheckReport& report);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine updateTiling();
    engine::Ref<engine::Renderer> rend_;
};

// Animated water: runs only while an object tagged DesiredTag is inside its trigger, at a rate drawn
// when created between framesPerSecond and framesPerSecond + randomRange (one decimal).
class AnimazioneAcqua : public engine::Behaviour {
public:
    int columns = 4, rows = 1;
    float framesPerSecond = 4;
    float randomRange = 1;
    int index = 0;
    engine::Ref<engine::Renderer> rend;
    std::string DesiredTag = "Player";

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<AnimazioneAcqua>& t);
    static void CheckAuthoring(const AnimazioneAcqua& a, engine::SceneCheckReport& report);

protected:
    void Awake() override;

private:
    engine::Routine updateTiling();
};

// Shows textures one after another on propertyName of its own renderer, framesPerSecond a second.
class AnimatedTextureSwitch : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    std::string propertyName = "_MainTex";
    float framesPerSecond = 5;
    int i = 0;

    static void Describe(engine::TypeBuilder<AnimatedTextureSwitch>& t);
    static void CheckAuthoring(const AnimatedTextureSwitch& a, engine::SceneCheckReport& report);

protected:
    void OnEnable() override;

private:
    engine::Routine Switch();
    engine::Ref<engine::Renderer> rend_;
};

}  // namespace game
